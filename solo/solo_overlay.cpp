// Drawing over a copy of the game's screen.
#include "solo_overlay.h"

#include "console_platform.h"
#include "game_look.h"

namespace quelmora::solo {
namespace {

// The side line in the plain colour of the game's own texts.
constexpr auto kSideLineAttribute = static_cast<std::uint16_t>(game_look::kTextColour.c);

}  // namespace

void SoloOverlay::keepMessage(const termconsole::ScreenModel& screen) {
  for (int i = 0; i < screen_map::kMessageWidth; ++i) {
    message_[static_cast<std::size_t>(i)] =
        screen.cell(screen_map::kMessageColumn + i, screen_map::kMessageRow);
  }
  messageKept_ = true;
}

void SoloOverlay::draw(const termconsole::ScreenModel& screen,
                       termconsole::ScreenModel& shown) const {
  shown = screen;
  if (messageKept_) {
    for (int i = 0; i < screen_map::kMessageWidth; ++i) {
      shown.setCell(screen_map::kMessageColumn + i, screen_map::kMessageRow,
                    message_[static_cast<std::size_t>(i)]);
    }
  }
  if (markedStone_ >= 0) {
    const int grid = markedStone_ / 9;
    const int cell = markedStone_ % 9;
    const int x = screen_map::cellColumn(grid % 3, cell % 3);
    const int y = screen_map::cellRow(grid / 3, cell / 3);
    for (int half = 0; half < 2; ++half) {
      termconsole::Cell glyph = shown.cell(x + half, y);
      glyph.attribute |= COMMON_LVB_UNDERSCORE;
      shown.setCell(x + half, y, glyph);
    }
  }
  if (!sideLine_.empty() && kSideRow < shown.rows()) {
    const termconsole::Position position = shown.writePosition();
    const std::uint16_t attribute = shown.attribute();
    shown.setWritePosition(0, kSideRow);
    shown.setAttribute(kSideLineAttribute);
    shown.write(sideLine_.data(), sideLine_.size());
    shown.setAttribute(attribute);
    shown.setWritePosition(position.x, position.y);
  }
}

}  // namespace quelmora::solo
