// The long game of long_game.keys: its key presses by name, and what each one is as key codes.
#pragma once

#include <string>
#include <vector>

#include "console_backend.h"

namespace quelmora::cost {

// The key names of the game, in order ("1", "up", "enter", "s", "x", ...). Empty when the file
// cannot be read.
std::vector<std::string> longGameKeys();

// The codes _getch gives for a key name.
termconsole::KeyCodes keyCodesOf(const std::string& name);

// How many key presses of `keys` are named `name`.
int countOf(const std::vector<std::string>& keys, const std::string& name);

// What an xterm-like terminal (xterm-256color, screen) sends for a key name; the arrow keys in
// the mode the program asked for.
std::string terminalBytes(const std::string& name, bool keypadTransmit);

// Whether the key name is an arrow key.
bool isArrow(const std::string& name);

// In a child on a pseudo-terminal, before the game starts: the terminal type `term` in C.UTF-8, as
// a player's shell would have them, and the terminal front end to show the game.
void useTerminal(const char* term);

}  // namespace quelmora::cost
