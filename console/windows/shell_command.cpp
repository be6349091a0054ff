// The one shell command the game runs, "cls", carried out on the console layer's console: a shell
// would blank the real console, which the layer's front end draws over, and leave the layer's
// console as it was.
#include <cstring>

#include "console_platform.h"

// Here the name is the layer's function and, inside it, the shell's.
#undef system

namespace termconsole::calls {

int system(const char* command) {
  if (command != nullptr && std::strcmp(command, "cls") == 0) {
    clearConsole();
    return 0;
  }
  return std::system(command);
}

}  // namespace termconsole::calls
