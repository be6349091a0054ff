// Where the answers to the front end's requests to the terminal come from: the terminal's input,
// read up to a deadline. Keys typed meanwhile are no answers and still reach the game.
#pragma once

#include <chrono>

#include "cursor_report.h"

namespace termconsole {

class TerminalReplies {
 public:
  using Clock = std::chrono::steady_clock;

  virtual ~TerminalReplies() = default;

  // The next cursor position report that arrives before `deadline`; false when none does.
  virtual bool nextCursorReport(Clock::time_point deadline, CursorReport& report) = 0;
};

// The terminal library's key input (wgetch) as the source of answers. Whatever else it reads is
// given back to the library's input queue, in order, when the object goes, to be read as keys.
class LibraryReplies final : public TerminalReplies {
 public:
  LibraryReplies() = default;
  ~LibraryReplies() override;
  LibraryReplies(const LibraryReplies&) = delete;
  LibraryReplies& operator=(const LibraryReplies&) = delete;

  bool nextCursorReport(Clock::time_point deadline, CursorReport& report) override;

 private:
  // What the library's input queue surely holds (it is sized for a line of the screen).
  static constexpr int kKeptCapacity = 128;

  void keep(const int* inputs, int count);

  CursorReportScanner scanner_;
  int kept_[kKeptCapacity] = {};
  int keptCount_ = 0;
};

}  // namespace termconsole
