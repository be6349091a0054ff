#include "terminal_replies.h"

#include <curses.h>

#include <cerrno>

namespace termconsole {

LibraryReplies::~LibraryReplies() {
  // A report begun but not finished in time is no report.
  const int held = scanner_.releaseHeld();
  keep(scanner_.released(), held);
  wtimeout(stdscr, -1);
  // The queue gives back last what went in first.
  for (int i = keptCount_ - 1; i >= 0; --i) ungetch(kept_[i]);
}

bool LibraryReplies::nextCursorReport(Clock::time_point deadline, CursorReport& report) {
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    wtimeout(stdscr, static_cast<int>(left));
    errno = 0;
    const int input = wgetch(stdscr);
    if (input == ERR) {
      if (errno == EIO) return false;  // the terminal has gone
      continue;                        // the time is up, or a signal came
    }
    switch (scanner_.take(input)) {
      case CursorReportScanner::Step::Held:
        break;
      case CursorReportScanner::Step::Report:
        report = scanner_.report();
        return true;
      case CursorReportScanner::Step::Passed:
        keep(scanner_.released(), scanner_.releasedCount());
        break;
    }
  }
}

void LibraryReplies::keep(const int* inputs, int count) {
  // Beyond what the queue can give back, keys typed while the terminal answers are lost.
  for (int i = 0; i < count && keptCount_ < kKeptCapacity; ++i) kept_[keptCount_++] = inputs[i];
}

}  // namespace termconsole
