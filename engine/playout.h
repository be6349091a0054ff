// How the search plays a position out to its end: quickly, but not blindly. A move that wins the
// game is always taken, and moves that let the opponent win the game at once are avoided while
// others remain; among the rest it chooses at random. (Taking every small grid that can be won as
// well made the search weaker, measured against itself.) Since both sides follow these rules, a
// playout stops as soon as its end is certain: when the player to move can win the game, or must
// let the opponent win it.
#pragma once

#include "board.h"
#include "random.h"

namespace quelmora::engine {

// Plays `board`, whose game must not be over, out to the end of its game and says how it ended;
// the number of moves it made goes to `moves` when given.
Outcome playOut(const Board& board, Random& random, int* moves = nullptr);

// Whether `move` ends the game with a win for the player who plays it.
bool winsGame(const Board& board, Move move);

}  // namespace quelmora::engine
