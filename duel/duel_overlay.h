// What each side draws over the game's screen before its own terminal shows it, never into the
// game: the duel's lines on the rows below everything the game writes, and on the joiner its own
// save outcome in the message field.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "screen_map.h"
#include "screen_model.h"

namespace quelmora::duel {

// The rows of the duel's lines: who plays what, where the game stands, the last thing that
// happened.
enum class LineRow : short {
  kWho = screen_map::kFirstUnusedRow + 1,
  kState = screen_map::kFirstUnusedRow + 2,
  kNews = screen_map::kFirstUnusedRow + 3,
};

class DuelOverlay {
 public:
  // GBK bytes (ASCII is GBK), cut to the screen's width; empty clears the row.
  void setLine(LineRow row, std::string text);
  const std::string& line(LineRow row) const;
  // Shows `gbkText` (the field's width) in the message field until forgetMessage().
  void keepMessage(const char* gbkText);
  void forgetMessage() { messageKept_ = false; }
  bool messageKept() const { return messageKept_; }

  // `screen` with the lines and the kept message over it, in `shown`.
  void draw(const termconsole::ScreenModel& screen, termconsole::ScreenModel& shown) const;

 private:
  static constexpr std::size_t kLines = 3;
  std::array<std::string, kLines> lines_;
  bool messageKept_ = false;
  std::string message_;
};

}  // namespace quelmora::duel
