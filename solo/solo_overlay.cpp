// Drawing over a copy of the game's screen.
#include "solo_overlay.h"

#include "console_platform.h"
#include "game_look.h"

namespace quelmora::solo {
namespace {

// The lines in the plain colour of the game's own texts.
constexpr auto kLineAttribute = static_cast<std::uint16_t>(game_look::kTextColour.c);
constexpr std::uint16_t kForegroundBits = 0x0F;
// An attribute of 0x1F splits into foreground 0x0F and background 0x10.
constexpr std::uint16_t kBackgroundBits = 0xF0;

// Puts the write position and attribute back afterwards, so the copy keeps those it took from the
// game's screen. An empty text or a row below the screen draws nothing.
void writeLine(termconsole::ScreenModel& shown, short row, const std::string& text) {
  if (text.empty() || row >= shown.rows()) return;
  const termconsole::Position position = shown.writePosition();
  const std::uint16_t attribute = shown.attribute();
  shown.setWritePosition(0, row);
  shown.setAttribute(kLineAttribute);
  shown.write(text.data(), text.size());
  shown.setAttribute(attribute);
  shown.setWritePosition(position.x, position.y);
}

}  // namespace

// Keeps whole cells, so the colours stay with the text; a second call replaces what was kept.
void SoloOverlay::keepMessage(const termconsole::ScreenModel& screen) {
  for (int i = 0; i < screen_map::kMessageWidth; ++i) {
    message_[static_cast<std::size_t>(i)] =
        screen.cell(screen_map::kMessageColumn + i, screen_map::kMessageRow);
  }
  messageKept_ = true;
}

void SoloOverlay::draw(const termconsole::ScreenModel& screen,
                       termconsole::ScreenModel& shown) const {
  // Each draw starts from the game's screen again, so an old mark or line goes without being
  // erased.
  shown = screen;
  if (messageKept_) {
    for (int i = 0; i < screen_map::kMessageWidth; ++i) {
      shown.setCell(screen_map::kMessageColumn + i, screen_map::kMessageRow,
                    message_[static_cast<std::size_t>(i)]);
    }
  }
  if (markedStone_ >= 0) {
    // Place 47 is grid 5, cell 2: grid column 2 and cell column 2, grid row 1 and cell row 0.
    const int grid = markedStone_ / 9;
    const int cell = markedStone_ % 9;
    const int x = screen_map::cellColumn(grid % 3, cell % 3);
    const int y = screen_map::cellRow(grid / 3, cell / 3);
    // A stone is two columns wide, and both halves need the mark.
    for (int half = 0; half < 2; ++half) {
      termconsole::Cell glyph = shown.cell(x + half, y);
      // On a black background 0x0C becomes 0x0E; 0xF0 has background bits and keeps its colours.
      if ((glyph.attribute & kBackgroundBits) == 0) {
        glyph.attribute =
            static_cast<std::uint16_t>((glyph.attribute & ~kForegroundBits) | kMarkedStoneColour);
      }
      glyph.attribute |= COMMON_LVB_UNDERSCORE;
      shown.setCell(x + half, y, glyph);
    }
  }
  writeLine(shown, kSideRow, sideLine_);
  writeLine(shown, kChoicesRow, choices_);
}

}  // namespace quelmora::solo
