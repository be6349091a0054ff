// Saving and setting back the terminal's own modes.
#include "terminal_modes.h"

#include <unistd.h>

namespace termconsole {

void TerminalModes::enter(TerminalSession& session) {
  tcgetattr(STDIN_FILENO, &saved_);
  session.record("terminal modes saved", restore, this);
}

void TerminalModes::restore(void* self) {
  tcsetattr(STDIN_FILENO, TCSADRAIN, &static_cast<TerminalModes*>(self)->saved_);
}

}  // namespace termconsole
