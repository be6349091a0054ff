// How the search plays a position out to its end: quickly, but not blindly. A move that wins the
// game is always taken; moves that let the opponent win the game at once are avoided while others
// remain; a move that wins a small grid is taken this often; anything else is chosen at random.
#pragma once

#include "board.h"
#include "random.h"

namespace quelmora::engine {

struct PlayoutPolicy {
  // How often a move that wins a small grid is taken when there is one (0 to 1).
  double gridWinChance = 1.0;
};

// The move the policy plays in `board`, whose game must not be over.
Move playoutMove(const Board& board, Random& random, const PlayoutPolicy& policy);

// Plays `board` out to the end of its game and says how it ended.
Outcome playOut(Board board, Random& random, const PlayoutPolicy& policy);

// Whether `move` ends the game with a win for the player who plays it.
bool winsGame(const Board& board, Move move);

}  // namespace quelmora::engine
