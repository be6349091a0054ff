// The long game played in this process: its keys as the codes _getch gives, and the terminal
// front end chosen in a child on a pseudo-terminal.
#pragma once

#include <string>

#include "console_backend.h"

namespace quelmora::cost {

// The codes _getch gives for a key name of long_game.keys.
termconsole::KeyCodes keyCodesOf(const std::string& name);

// In a child on a pseudo-terminal, before the game starts: the terminal type `term` in C.UTF-8, as
// a player's shell would have them, and the terminal front end to show the game.
void useTerminal(const char* term);

}  // namespace quelmora::cost
