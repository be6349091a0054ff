// Whether a position is one that play reaches from a new game, as far as a position can tell: a
// saved game is taken only when it is, since the game relies on the rules having been kept.
#pragma once

#include "position.h"

namespace quelmora::rules {

// Whether `position` can arise in a game started new: every small grid as play leaves it (its count
// its stones; won by the player whose last stone there completed a line, with the line reported for
// that stone marked; full at nine stones without a line; else open and unmarked), no line of won
// grids on the big board, stones that fit player 1 moving first and the player to move, the cursor
// in an open grid, and the turn where a stone of the last mover sent it: bound to the grid it
// named, or in free choice after it named a finished grid, the cursor in a grid free choice
// reaches. A new game is in free choice.
bool reachable(const Position& position);

}  // namespace quelmora::rules
