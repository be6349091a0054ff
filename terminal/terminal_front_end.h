// The terminal front end, for the programs that show their console on a terminal: each makes it in
// main and owns it. It takes the terminal at the first present or key read and gives it back on
// every way out. It can also wake for a program's own descriptors while it waits for a key
// (WakingBackend).
#pragma once

#include <memory>

#include "front_end.h"

namespace termconsole {

std::unique_ptr<FrontEnd> makeTerminalFrontEnd();

}  // namespace termconsole
