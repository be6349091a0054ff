// The program's loop around the game's run.
#include "solo_game.h"

#include "console.h"
#include "play_game.h"

namespace quelmora::solo {

int playAgainstComputer(Game& game, ComputerBackend& computer) {
  quelmora::prepareConsole();
  game.init();
  game.start();
  // The game left its turn for a move taken back, or ended and another was chosen: it goes on
  // from that position, drawn whole as after a load (on a cleared screen when the end's texts are
  // on it).
  while (const std::optional<ComputerBackend::NextGame> next = computer.nextGame()) {
    if (next->clearScreen) cls;
    game.resume(next->record);
    game.start();
  }
  return 0;
}

}  // namespace quelmora::solo
