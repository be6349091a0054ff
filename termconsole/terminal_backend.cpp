// Placeholder front end until the ncursesw one lands: fails loudly if used.
#include <cstdio>
#include <cstdlib>

#include "console_device.h"

namespace termconsole {

ConsoleBackend& terminalBackend() {
  std::fputs("quelmora: no terminal front end yet\n", stderr);
  std::exit(1);
}

}  // namespace termconsole
