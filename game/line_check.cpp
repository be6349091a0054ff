// Three in a row, on a small grid and on the big board alike, by the rules' lines of three.
#include "game.h"
#include "lines_of_three.h"
#include "record_rules.h"

// On the big board the grids are the array's cells.
int Game::check(int arr[][3], int side, COORD pos) {
  return static_cast<int>(
      quelmora::rules::firstLine(saved_game::placesHolding(arr, side), saved_game::cellAt(pos)));
}
