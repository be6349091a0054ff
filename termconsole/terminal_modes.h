// The terminal's own modes, as the shell left them: saved before the front end changes anything,
// and set back on every way out and before Ctrl-Z stops the game.
#pragma once

#include <termios.h>

#include "terminal_session.h"

namespace termconsole {

class TerminalModes {
 public:
  // Saves the modes of standard input and records in `session` how to set them back.
  void enter(TerminalSession& session);
  // The modes saved, for the last-resort restore of a crash.
  const termios& saved() const { return saved_; }

 private:
  static void restore(void* self);

  termios saved_ = {};
};

}  // namespace termconsole
