// The console shown through a front end, and given back in order.
#include "front_end.h"

#include "console_device.h"

namespace termconsole {

ConsoleShownThrough::ConsoleShownThrough(ConsoleBackend& backend, FrontEnd& frontEnd)
    : frontEnd_(frontEnd) {
  Console::instance().useBackend(&backend);
}

ConsoleShownThrough::~ConsoleShownThrough() {
  Console::instance().useBackend(nullptr);
  frontEnd_.restore();
}

}  // namespace termconsole
