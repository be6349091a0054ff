// The terminal library's side of the front end: ncursesw started on standard input and output with
// the modes the game needs, left before Ctrl-Z and taken up again after it, told of the terminal's
// size, and asked for the terminal's terminfo strings and flags.
#pragma once

#include "colour_model.h"
#include "terminal_session.h"

// The library's screen, declared as <curses.h> does, so that this header need not include it (its
// macros, timeout and erase among them, would clash with names elsewhere).
struct screen;

namespace termconsole {

class CursesScreen {
 public:
  // Starts the library the first time, and takes up the game's terminal modes again after Ctrl-Z;
  // hides the cursor. Records in `session` how to leave. A terminal type unknown to terminfo is
  // drawn as a known one of its family (fallbackTerminalTypes), saying so in one line on standard
  // error. Returns false, having changed nothing, when the terminal type cannot be used (TERM is
  // not set, or names no type it can draw with), after saying so in one line on standard error.
  bool enter(TerminalSession& session);
  // Whether the library has been started (the first `enter` succeeded).
  bool started() const { return screen_ != nullptr; }

  // The colours the terminal has, as its terminfo entry describes them, and its colour pairs (0
  // without colours).
  ColourModel colourModel() const;
  int colourPairs() const;
  // Tells the library the terminal's present size, after a resize or a stop.
  void takeTerminalSize();
  // The next refresh draws the whole terminal again, whatever the library thinks it shows.
  void redrawAll();

  // A terminfo string of the terminal, or nullptr when it has none.
  static const char* string(const char* name);
  // A terminfo flag of the terminal.
  static bool flag(const char* name);

 private:
  bool start();
  // The terminal settings the game needs besides the library's own.
  static void setGameModes();
  static void leave(void* self);
  static void showCursor(void* self);

  screen* screen_ = nullptr;
};

}  // namespace termconsole
