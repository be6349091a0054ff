// quelmora: nine-board tic-tac-toe for two players at one keyboard. On Windows the game plays on
// the real console; elsewhere on the console layer, shown on the terminal.
#include "play_game.h"

#ifndef _WIN32
#include "console_device.h"
#include "terminal_front_end.h"
#endif

int main() {
#ifndef _WIN32
  termconsole::Console::instance().useBackend(&termconsole::terminalBackend());
#endif
  return quelmora::playGame();
}
