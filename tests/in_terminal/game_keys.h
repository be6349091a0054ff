// Keys that play known positions: a short game that player 1 wins with the top row of small
// grids, the records it passes through, and a position one stone before a draw.
#pragma once

#include <string>
#include <vector>

#include "save_record.h"

namespace quelmora::terminal_testing {

// tmux key names for stones `first` to `end` - 1 (counted from 0) of the short game, each from
// where the turn starts. Player 1 takes the bottom row of cells in grids (0,0), (0,1) and (0,2), in
// that order; player 2 answers in the bottom grids with cells of their top row, which sends player
// 1 back up, and wins grids (2,0) and (2,1) on the way. The last stone wins the game.
constexpr int kShortGameStones = 17;
std::vector<std::string> shortGameKeys(int first, int end);

// The record after 13 stones: player 2 to move, bound to grid (2,0), where two crosses stand.
testing::SaveRecord shortGameAfter13();
// The record after 14 stones: player 1 to move, bound to grid (0,2); grids (0,0) and (0,1) won by
// player 1, grid (2,0) by player 2.
testing::SaveRecord shortGameAfter14();

// Eight small grids full without a line and grid (2,2) one stone short, player 1 to move with
// the cursor on its empty cell (0,0): Enter fills it without a line and sends player 2 to the
// full grid (0,0) with no grid open, a draw.
testing::SaveRecord oneStoneBeforeDraw();

}  // namespace quelmora::terminal_testing
