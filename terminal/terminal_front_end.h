// The terminal front end as a back end of the console, for the programs that show their console on
// a terminal: a program chooses it with Console::useBackend before the console is first shown. It
// takes the terminal at the first present or key read.
#pragma once

#include "console_backend.h"

namespace termconsole {

TimedBackend& terminalBackend();

}  // namespace termconsole
