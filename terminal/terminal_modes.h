// The terminal's modes that the front end changes outside the terminal library, each saved first
// and given back on every way out and before Ctrl-Z stops the game: the terminal's own settings
// (given back with the keys typed and not read dropped, so that they never land in the shell),
// the blocking mode of standard input and output (a crashed program may have left them
// non-blocking), and bracketed pasting.
#pragma once

#include <termios.h>

#include "terminal_session.h"

namespace termconsole {

class TerminalModes {
 public:
  static constexpr char kBracketPastes[] = "\033[?2004h";
  static constexpr char kStopBracketingPastes[] = "\033[?2004l";

  // Saves the terminal's settings and the descriptors' flags, makes standard input and output
  // blocking, and records in `session` how to give all of it back.
  void enter(TerminalSession& session);
  // Asks the terminal to mark pasted text (the keys parser then drops it whole), when it is one
  // that knows how (`knows`), and records how to stop.
  void bracketPastes(TerminalSession& session, bool knows);

  // What the crash restore of a crash gives back.
  const termios& saved() const { return saved_; }
  int inputFlags() const { return inputFlags_; }
  int outputFlags() const { return outputFlags_; }
  bool pastesBracketed() const { return pastesBracketed_; }

 private:
  static void restore(void* self);
  static void restoreFlags(void* self);
  static void stopBracketingPastes(void* self);

  termios saved_ = {};
  int inputFlags_ = 0;
  int outputFlags_ = 0;
  bool pastesBracketed_ = false;
};

}  // namespace termconsole
