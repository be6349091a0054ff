// Built into a program (not into the terminal library) to show its console on the terminal: the
// choice is made by a global's constructor before main runs, so the game's own code says nothing
// of it.
#include "console_device.h"
#include "terminal_front_end.h"

namespace {

struct ShowOnTerminal {
  ShowOnTerminal() { termconsole::Console::instance().useBackend(&termconsole::terminalBackend()); }
};

const ShowOnTerminal showOnTerminal;

}  // namespace
