// Drawing over a copy of the game's screen.
#include "duel_overlay.h"

#include "game_look.h"

namespace quelmora::duel {
namespace {

// The duel's lines in the plain colour of the game's own texts.
constexpr auto kLineAttribute = static_cast<std::uint16_t>(game_look::kTextColour.c);

std::size_t indexOf(LineRow row) {
  return static_cast<std::size_t>(static_cast<short>(row) - static_cast<short>(LineRow::kWho));
}

// Writes `text` from column `x` of row `y`, leaving the write position and attribute as they were.
void writeAt(termconsole::ScreenModel& shown, int x, int y, const std::string& text) {
  const termconsole::Position position = shown.writePosition();
  const std::uint16_t attribute = shown.attribute();
  shown.setWritePosition(x, y);
  shown.setAttribute(kLineAttribute);
  shown.write(text.data(), text.size());
  shown.setAttribute(attribute);
  shown.setWritePosition(position.x, position.y);
}

}  // namespace

void DuelOverlay::setLine(LineRow row, std::string text) {
  // The last column stays free: a write there would wrap onto the next row.
  constexpr std::size_t kWidest = screen_map::kScreenColumns - 1;
  if (text.size() > kWidest) {
    std::size_t cut = 0;
    // Cut between characters: a GBK lead byte (high bit set) takes its trail with it.
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t width = static_cast<unsigned char>(text[i]) >= 0x80 ? 2 : 1;
      if (i + width > kWidest) break;
      i += width;
      cut = i;
    }
    text.resize(cut);
  }
  lines_[indexOf(row)] = std::move(text);
}

const std::string& DuelOverlay::line(LineRow row) const {
  return lines_[indexOf(row)];
}

void DuelOverlay::keepMessage(const char* gbkText) {
  message_ = gbkText;
  messageKept_ = true;
}

void DuelOverlay::draw(const termconsole::ScreenModel& screen,
                       termconsole::ScreenModel& shown) const {
  shown = screen;
  if (messageKept_) writeAt(shown, screen_map::kMessageColumn, screen_map::kMessageRow, message_);
  for (LineRow row : {LineRow::kWho, LineRow::kState, LineRow::kNews}) {
    const std::string& text = line(row);
    const int y = static_cast<short>(row);
    if (y >= shown.rows()) continue;
    if (!text.empty()) writeAt(shown, 0, y, text);
  }
}

}  // namespace quelmora::duel
