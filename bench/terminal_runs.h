// A program run the way a player runs it in a terminal, on a pseudo-terminal of its own: the
// keys typed one at a time, and what it cost.
#pragma once

#include <string>
#include <vector>

#include "long_game.h"
#include "terminal_cursor.h"

namespace quelmora::bench {

// The terminal a run plays on: its type, and how it answers cursor position requests (drawing
// the board's glyphs one column wide or two).
struct TerminalSetup {
  const char* label;
  const char* term;
  testing::CursorAnswers answers;
};

struct Run {
  testing::GameTraffic traffic;
  double menuMilliseconds = 0;  // from the start until the menu's last byte came
  double cpuMilliseconds = 0;   // user and system, of the whole run
  long peakKib = 0;             // VmHWM, as last seen while the program waited for a key
  int status = -1;              // the exit status, or -1 when it did not end normally
};

// Runs `binary` on an 80x30 pseudo-terminal in a working directory of its own, with the
// environment a player's shell would give it, and types `keys` (names of long_game.keys).
Run runOnTerminal(const std::string& binary, const TerminalSetup& setup,
                  const std::vector<std::string>& keys);

}  // namespace quelmora::bench
