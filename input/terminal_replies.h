// Where the answers to the front end's requests to the terminal come from: the terminal's input,
// read up to a deadline. Keys typed meanwhile are no answers and still reach the game.
#pragma once

#include <chrono>

namespace termconsole {

// The terminal's answer to a cursor position request (ESC [ 6 n): ESC [ row ; column R.
struct CursorReport {
  int row;     // counted from 1, as the terminal sends it
  int column;  // counted from 1
};

// The terminal's answer to a request for the state of a private mode (ESC [ ? mode $ p):
// ESC [ ? mode ; setting $ y. A terminal that does not answer leaves the mode Unknown.
enum class ModeSetting { Unknown = 0, Set = 1, Reset = 2, AlwaysSet = 3, AlwaysReset = 4 };

class TerminalReplies {
 public:
  using Clock = std::chrono::steady_clock;

  virtual ~TerminalReplies() = default;

  // The next cursor position report that arrives before `deadline`; false when none does, or
  // when a signal or the end of input comes first (which the key loop then takes up).
  virtual bool nextCursorReport(Clock::time_point deadline, CursorReport& report) = 0;
};

}  // namespace termconsole
