// The program's last line on standard error: said once the terminal has been given back, so that it
// stays in view after the game (the terminal front end gives the terminal back in an exit handler
// of its own, which runs before this one).
#pragma once

#include <string>

namespace quelmora::duel {

// Arms the line's exit handler: before anything takes the terminal.
void armFarewell();
// The line, after the program's name; the last one set is said. ASCII: it is written as it is.
void sayAtExit(const std::string& line);

}  // namespace quelmora::duel
