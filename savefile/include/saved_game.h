// A saved game as the save file lists it, and whether play reaches it from a new game. Loading
// takes only a record that play reaches: the game indexes its arrays with these values and relies
// on the rules having been kept.
#ifndef SAVED_GAME_H
#define SAVED_GAME_H

#ifdef _WIN32
#include <windows.h>
#else
#include "console_platform.h"
#endif

namespace saved_game {

// The save file's 186 numbers in their order: the cursor's cell and the current small grid (board
// positions), whether the turn is bound to that grid (1) or free (0), the player to move, then
// the stones, the winning-line marks, what became of each small grid and its stone count.
struct Record {
  COORD lPos = {0, 0};
  COORD state = {0, 0};
  int limit = 0;
  int side = 1;
  int board[3][3][3][3] = {};        // 0 empty, 1 or 2 a player's stone
  int block_color[3][3][3][3] = {};  // 1 or 2 on the cells of the line that won a small grid
  int winside[3][3] = {};            // 0 open, 1 or 2 won by that player, 3 full without a line
  int stateNum[3][3] = {};           // stones in each small grid
};

// Whether `record`, whose values lie within the save file's ranges, is a position that play reaches
// from a new game, as far as a record can tell: every small grid as play leaves it, no line of won
// grids on the big board, stones that fit player 1 moving first and the player to move, and the
// turn where the last stone sent it.
bool reachable(const Record& record);

}  // namespace saved_game

#endif  // SAVED_GAME_H
