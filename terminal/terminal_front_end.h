// The terminal front end as a back end of the console, for the programs that show their console on
// a terminal: a program chooses it with Console::useBackend before the console is first shown. It
// takes the terminal at the first present or key read. It can also wake for a program's own
// descriptors while it waits for a key (WakingBackend).
#pragma once

#include "console_backend.h"

namespace termconsole {

WakingBackend& terminalBackend();

}  // namespace termconsole
