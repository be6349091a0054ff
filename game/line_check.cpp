// Three in a row, on a small grid and on the big board alike.
#include "board_rules.h"
#include "game.h"

int Game::check(int arr[][3], int side, COORD pos) {
  return board_rules::lineThrough(arr, side, pos);
}
