// What the solo program draws over the game's screen, never into the game: the computer's last
// stone underscored, the outcome of a save kept in the message field after the game has cleared
// it, and a line below the board saying which stone the person holds, the level and the solo keys.
#pragma once

#include <array>
#include <string>

#include "screen_map.h"
#include "screen_model.h"

namespace quelmora::solo {

// The row of the side line: one the game never writes.
constexpr short kSideRow = screen_map::kFirstUnusedRow + 1;

class SoloOverlay {
 public:
  // The side line, GBK bytes.
  void setSideLine(std::string gbkText) { sideLine_ = std::move(gbkText); }
  // Underscores the stone on cell `place` (9 * grid + cell), -1 for none.
  void markStone(int place) { markedStone_ = place; }
  // Keeps the message field as `screen` shows it now, until forget().
  void keepMessage(const termconsole::ScreenModel& screen);
  void forgetMessage() { messageKept_ = false; }

  // `screen` with all of the above over it, in `shown`.
  void draw(const termconsole::ScreenModel& screen, termconsole::ScreenModel& shown) const;

 private:
  std::string sideLine_;
  int markedStone_ = -1;
  bool messageKept_ = false;
  std::array<termconsole::Cell, screen_map::kMessageWidth> message_{};
};

}  // namespace quelmora::solo
