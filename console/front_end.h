// A platform's front end: what shows the console on one platform and feeds it keys, the terminal's
// on Unix (terminal/) and the Windows console's on Windows (windows_console/). It is one table of
// entry points: show the screen (present), read a key, read a key before a deadline, wait for a
// key or a socket (WakingBackend's), and give the screen and the keyboard back (restore). Each
// program makes its platform's front end in main and owns it there.
#pragma once

#include "console_backend.h"

namespace termconsole {

class FrontEnd : public WakingBackend {
 public:
  // Gives the screen and the keyboard back as the front end found them; nothing is shown after.
  // (The terminal's first shows the screen last presented once more, for terminals that keep it
  // after the game.) The front end's destructor does the same, and so does every way out that
  // ends the program early (an exit, a signal, the console closed); a second call does nothing.
  virtual void restore() = 0;
};

// Shows the console through `backend` for as long as it lives: `frontEnd` itself, or a back end
// that stands on it (a computer at the keys, a host serving a friend). At its end the console is
// left without a back end and the front end restored, while every back end between them still
// exists: declared after them in main, it goes first.
class ConsoleShownThrough {
 public:
  ConsoleShownThrough(ConsoleBackend& backend, FrontEnd& frontEnd);
  explicit ConsoleShownThrough(FrontEnd& frontEnd) : ConsoleShownThrough(frontEnd, frontEnd) {}
  ~ConsoleShownThrough();
  ConsoleShownThrough(const ConsoleShownThrough&) = delete;
  ConsoleShownThrough& operator=(const ConsoleShownThrough&) = delete;

 private:
  FrontEnd& frontEnd_;
};

}  // namespace termconsole
