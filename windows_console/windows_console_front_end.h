// The Windows console front end, for the programs that show the console layer on the real Windows
// console: each makes it in main and owns it. It takes the console at the first present or key
// read and gives it back on every way out.
#pragma once

#include <memory>

#include "front_end.h"

namespace termconsole {

std::unique_ptr<FrontEnd> makeWindowsConsoleFrontEnd();

}  // namespace termconsole
