// What the solo program draws over the game's screen, never into the game: the computer's last
// stone marked, the outcome of a save kept in the message field after the game has cleared it,
// and below the board the side line (which stone the person holds, the level, the solo keys) and
// at the end of a game the choices.
//
// The mark is seen at a glance: the stone in yellow, a colour the board uses for nothing, and
// underscored; under the person's cursor, which keeps its own colours, underscored alone. A
// terminal without colours shows it bold, underlined and blinking.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "screen_map.h"
#include "screen_model.h"

namespace quelmora::solo {

// The row of the side line, and of the choices below it: rows the game never writes.
constexpr short kSideRow = screen_map::kFirstUnusedRow + 1;
constexpr short kChoicesRow = kSideRow + 1;

// The mark's attribute over a stone on the board's black: bright yellow (and the underscore).
constexpr std::uint16_t kMarkedStoneColour = 14;

class SoloOverlay {
 public:
  // The side line and the choices, GBK bytes; each no wider than the screen.
  void setLines(std::string sideLine, std::string choices) {
    sideLine_ = std::move(sideLine);
    choices_ = std::move(choices);
  }
  // Marks the stone on cell `place` (9 * grid + cell), -1 for none.
  void markStone(int place) { markedStone_ = place; }
  // Keeps the message field as `screen` shows it now, until forget().
  void keepMessage(const termconsole::ScreenModel& screen);
  void forgetMessage() { messageKept_ = false; }

  // `screen` with all of the above over it, in `shown`.
  void draw(const termconsole::ScreenModel& screen, termconsole::ScreenModel& shown) const;

 private:
  std::string sideLine_;
  std::string choices_;
  int markedStone_ = -1;
  bool messageKept_ = false;
  std::array<termconsole::Cell, screen_map::kMessageWidth> message_{};
};

}  // namespace quelmora::solo
