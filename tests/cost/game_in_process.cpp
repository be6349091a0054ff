/*
 * Turns key names into the key codes of the console library, and sets the terminal type and locale
 * before making the front end that the console then uses.
 */
#include "game_in_process.h"

#include <cstdlib>

#include "console_device.h"
#include "scripted_backend.h"
#include "terminal_front_end.h"

namespace quelmora::cost {

termconsole::KeyCodes keyCodesOf(const std::string& name) {
  namespace keys = termconsole::keys;
  if (name == "enter") return keys::kEnter;
  if (name == "up") return keys::kUp;
  if (name == "down") return keys::kDown;
  if (name == "left") return keys::kLeft;
  if (name == "right") return keys::kRight;
  // Other names count by their first character only; an empty one makes at() throw.
  return keys::character(static_cast<unsigned char>(name.at(0)));
}

void useTerminal(const char* term) {
  setenv("TERM", term, 1);
  setenv("LANG", "C.UTF-8", 1);
  unsetenv("LC_ALL");
  // Lives as long as the child, whose game ends with exit.
  static const std::unique_ptr<termconsole::FrontEnd> terminal =
      termconsole::makeTerminalFrontEnd();
  termconsole::Console::instance().useBackend(terminal.get());
}

}  // namespace quelmora::cost
