// Loaded positions for the solo program's tests, the person playing ○ against the computer on ×:
// one stone from the end of a game (the person's stone wins; the person's only stone lets the
// computer win; the person's stone fills the last open grid, a draw), one where a hint is a walk
// away, and one whose last stone the record does not tell.
#pragma once

#include "save_record.h"

namespace quelmora::testing {

// Grids (0,0) and (0,1) are the person's; in grid (0,2), bound, ○○ on the top row: the person's
// stone on its right end wins.
SaveRecord personWinsInOne();
// Bound to grid (0,0), full but for cell (1,2), which sends the computer to grid (1,2), where ××
// on its top row ends the row of the computer's two grids (1,0) and (1,1).
SaveRecord computerWinsAfterOne();
// Every grid finished without a line of grids but (2,2), full but for its corner (2,2), which
// fills it without a line: a draw.
SaveRecord drawInOne();

// Free choice, the cursor on the top row of grid (0,1): the hint (at normal's search, the centre
// grid's top middle cell) is a walk of three arrows away.
SaveRecord hintAWalkAway();

// ○ in the centre, × sent to (0,0), ○ back in its centre, × to (2,2), ○ in its centre; × to move:
// the ○ of (0,0) and the ○ of (2,2) both fit as the last stone, which the record does not tell.
SaveRecord lastStoneNotTold();

// The cell (9 * grid + cell) of the person's stone in each ending.
constexpr int kWinningPlace = 9 * 2 + 2;
constexpr int kOnlyPlace = 5;
constexpr int kDrawingPlace = 80;

}  // namespace quelmora::testing
