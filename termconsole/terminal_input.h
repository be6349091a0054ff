// What the terminal sends, as the key loop takes it: key presses parsed from the bytes read on
// standard input, cursor position reports, the news that a signal came, and the end of input.
// It waits for bytes and signals together and never spins, whether or not standard input is in
// non-blocking mode; a sequence begun waits for its rest only until the parser's pause.
#pragma once

#include <cstddef>

#include "backend.h"
#include "key_parser.h"

namespace termconsole {

class TerminalInput {
 public:
  struct Event {
    enum class Kind {
      Key,           // `key` holds its codes
      CursorReport,  // an answer to ESC [ 6 n, at `row` and `column` (from 1); no key
      Signal,        // a signal has been recorded: take it from terminal_signals
      Gone,          // the terminal has hung up: no key will ever come
    };
    Kind kind;
    KeyCodes key;
    int row;
    int column;
  };

  // The next event. A recorded signal comes first, before keys already read.
  Event next();

 private:
  static constexpr std::size_t kReadSize = 256;

  // Waits for bytes (or the parser's pause, or a signal) and reads what came. Returns false when
  // the terminal has gone.
  bool waitAndRead();

  KeyParser parser_;
  unsigned char bytes_[kReadSize] = {};
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  KeyParser::Clock::time_point readAt_{};
};

}  // namespace termconsole
