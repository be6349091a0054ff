// The terminal's modes that the front end changes outside the terminal library, each saved first
// and given back on every way out and before Ctrl-Z stops the game: the terminal's own settings
// (given back with the keys typed and not read dropped, so that they never land in the shell),
// the blocking mode of standard input and output (a crashed program may have left them
// non-blocking), bracketed pasting, and the alternate scroll mode, in which the terminal turns the
// mouse wheel into arrow keys that would move the game's cursor.
#pragma once

#include <termios.h>

#include "terminal_replies.h"
#include "terminal_session.h"

namespace termconsole {

class TerminalModes {
 public:
  static constexpr char kBracketPastes[] = "\033[?2004h";
  static constexpr char kStopBracketingPastes[] = "\033[?2004l";
  static constexpr int kAlternateScrollMode = 1007;
  static constexpr char kAskAlternateScroll[] = "\033[?1007$p";
  static constexpr char kStopAlternateScroll[] = "\033[?1007l";
  static constexpr char kRestartAlternateScroll[] = "\033[?1007h";

  // Saves the terminal's settings and the descriptors' flags, makes standard input and output
  // blocking, and records in `session` how to give all of it back.
  void enter(TerminalSession& session);
  // Asks the terminal to mark pasted text (the keys parser then drops it whole), when it is one
  // that knows how (`knows`), and records how to stop.
  void bracketPastes(TerminalSession& session, bool knows);
  // Asks a terminal that may have the alternate scroll mode (`knows`) whether it is on; the answer
  // comes in with the keys. Only a terminal that answers has the mode changed: from any other the
  // game could not know what to give back.
  void askAlternateScroll(bool knows);
  // Turns the alternate scroll mode off when the terminal answered that it is on (`setting`), and
  // records how to turn it on again; whether it did.
  bool stopAlternateScroll(TerminalSession& session, ModeSetting setting);

  // What the crash restore of a crash gives back.
  const termios& saved() const { return saved_; }
  int inputFlags() const { return inputFlags_; }
  int outputFlags() const { return outputFlags_; }
  bool pastesBracketed() const { return pastesBracketed_; }
  bool alternateScrollStopped() const { return alternateScrollStopped_; }

 private:
  static void restore(void* self);
  static void restoreFlags(void* self);
  static void stopBracketingPastes(void* self);
  static void restartAlternateScroll(void* self);

  termios saved_ = {};
  int inputFlags_ = 0;
  int outputFlags_ = 0;
  bool pastesBracketed_ = false;
  bool alternateScrollStopped_ = false;
};

}  // namespace termconsole
