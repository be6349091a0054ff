// quelmora: nine-board tic-tac-toe for two players at one keyboard. On Windows the game plays on
// the real console; elsewhere on the console layer, shown on the terminal.
#include "play_game.h"

#ifndef _WIN32
#include <memory>

#include "front_end.h"
#include "terminal_front_end.h"
#endif

int main() {
#ifndef _WIN32
  const std::unique_ptr<termconsole::FrontEnd> terminal = termconsole::makeTerminalFrontEnd();
  const termconsole::ConsoleShownThrough shown(*terminal);
#endif
  return quelmora::playGame();
}
