#include "solo_game.h"

#include "play_game.h"

namespace quelmora::solo {

int playAgainstComputer(Game& game, ComputerBackend& computer) {
  quelmora::prepareConsole();
  game.init();
  game.start();
  // The game left its turn for a move taken back: it goes on from the earlier position, drawn
  // whole, as after a load.
  while (const std::optional<saved_game::Record> earlier = computer.takeBack()) {
    game.resume(*earlier);
    game.start();
  }
  return 0;
}

}  // namespace quelmora::solo
