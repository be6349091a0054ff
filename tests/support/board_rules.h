// What a board read from the screen means under the rules: which small grids are won, full or
// open, and whether won grids form a line on the big board. For checks that hold in any game.
#pragma once

#include "board_reader.h"

namespace quelmora::testing {

// What has become of each small grid: 0 open, 1 or 2 won by that player, 3 full without a line.
struct GridOutcomes {
  int grid[3][3];
};

// The outcome of small grid (gridRow, gridColumn) as shown: won when exactly three of its cells
// are coloured, in one colour, forming a line of that player's stones; full when it holds nine
// stones and no colour; open otherwise. -1 when its colours fit none of these.
int gridOutcome(const BoardView& board, int gridRow, int gridColumn);
GridOutcomes gridOutcomes(const BoardView& board);

// Whether the three cells, all in one grid, form a row, a column or a diagonal of it.
bool formLine(const CellPlace& a, const CellPlace& b, const CellPlace& c);

// Whether three grids won by `player` form a row, column or diagonal of the big board.
bool wonLineOnBigBoard(const GridOutcomes& outcomes, int player);

}  // namespace quelmora::testing
