// How the terminal front end's refreshes leave for the terminal: each in one write.
#pragma once

namespace termconsole {

// Once, right after the library has started and before anything is drawn: from here on every
// refresh goes to the terminal in one write (or as few as the library's output buffer allows
// for a very large one). It calls endwin, since ncurses sends its buffer after each cursor move
// until the screen has once been left and brought back (refresh_output.cpp names where). Leaves
// the terminal in the program's modes; the next refresh brings the screen back.
void sendEachRefreshWhole();

}  // namespace termconsole
