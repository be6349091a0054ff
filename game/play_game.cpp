// The program's run: the console prepared, the one game made, its start menu and its play.
#include "play_game.h"

#include "console.h"
#include "game.h"
#include "game_look.h"
#include "screen_map.h"

namespace quelmora {

void prepareConsole() {
  hideConsoleCursor();
  setWindowSize(screen_map::kScreenColumns, screen_map::kScreenRows, 0, 0);
  SetConsoleTitleA(game_look::kTitle);
}

int playGame(Game& game) {
  prepareConsole();
  game.init();
  game.start();
  return 0;
}

int playGame() {
  Game game;
  return playGame(game);
}

}  // namespace quelmora

void drawBoard(const saved_game::Record& record) {
  Game game;
  game.take(record);
  game.printMap();
}
