// The long game of long_game.keys, which the cost tests and the benchmarks play: its key presses
// by name, what a terminal sends for each, and what a program on a pseudo-terminal sends back.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "pty_terminal.h"

namespace quelmora::testing {

// The key names of the game, in order ("1", "up", "enter", "s", "x", ...). Empty when the file
// cannot be read.
std::vector<std::string> longGameKeys();

// How many key presses of `keys` are named `name`.
int countOf(const std::vector<std::string>& keys, const std::string& name);

// What an xterm-like terminal (xterm-256color, screen) sends for a key name; the arrow keys in
// the mode the program asked for.
std::string terminalBytes(const std::string& name, bool keypadTransmit);

// Whether the key name is an arrow key, or places a stone.
bool isArrow(const std::string& name);
bool isStone(const std::string& name);

// What the program sent to the terminal in answer to one key press.
struct KeyTraffic {
  std::string name;
  std::string shown;
  long writes;  // write calls, -1 where the program had ended and its count could not be read
};

struct GameTraffic {
  std::string menu;  // what the program showed before the first key
  long menuWrites = -1;
  std::chrono::steady_clock::time_point menuShownAt;  // when the menu's last byte came
  std::vector<KeyTraffic> keys;                       // one for each key typed, in order
  std::string failure;                                // why the game stopped short, or empty
};

// Waits for the menu of the program on `terminal`, then types the keys of `names` one at a time,
// each once the program waits for it, in the arrow key mode the menu asked for. `whileWaiting`,
// when given, is called each time the program waits for a key and still runs.
GameTraffic playKeys(PtyTerminal& terminal, const std::vector<std::string>& names,
                     const std::function<void()>& whileWaiting = nullptr);

// The bytes the answers to the keys `counted` accepts took on average, none counting 0.
double averageBytes(const std::vector<KeyTraffic>& keys, bool (*counted)(const std::string&));

}  // namespace quelmora::testing
