// The terminal's answer to a cursor position request (ESC [ 6 n): ESC [ row ; column R. Such
// answers arrive in the same input as the keys, so they are picked out of it input by input.
#pragma once

namespace termconsole {

struct CursorReport {
  int row;     // counted from 1, as the terminal sends it
  int column;  // counted from 1
};

// Picks cursor position reports out of the terminal's input, fed one input at a time.
class CursorReportScanner {
 public:
  // Inputs are bytes, or key codes above 255 that the terminal library made of several bytes
  // (these are never part of a report).
  enum class Step {
    Held,    // may be part of a report: kept until that is known
    Report,  // completed a report (report()); the inputs held for it are used up
    Passed,  // no report: released() gives back the inputs held before, and this one unless it
             // may start a report of its own (an escape, then held)
  };

  Step take(int input);

  CursorReport report() const { return report_; }

  // Gives up on a report begun: the inputs held become released(). Returns how many there are.
  int releaseHeld();

  // After Passed or releaseHeld: the inputs that turned out not to be a report, oldest first.
  const int* released() const { return released_; }
  int releasedCount() const { return releasedCount_; }

 private:
  enum class State { Idle, Escape, Row, Column };
  static constexpr int kMaxDigits = 4;
  // ESC [ row ; column R with at most kMaxDigits digits each.
  static constexpr int kMaxLength = 4 + 2 * kMaxDigits;

  Step hold(int input, State next);
  Step mismatch(int input);

  State state_ = State::Idle;
  int held_[kMaxLength] = {};
  int heldCount_ = 0;
  int released_[kMaxLength + 1] = {};
  int releasedCount_ = 0;
  int number_ = 0;  // the row or column being read
  int digits_ = 0;
  CursorReport report_ = {0, 0};
};

}  // namespace termconsole
