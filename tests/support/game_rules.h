// The rules of the game, written once for every test and fuzzer that judges the game by them, and
// written apart from the game's own code, so that a fault there is not repeated here: lines of
// three, what a small grid's stones make of it, and which records a game can reach.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "save_record.h"

namespace quelmora::testing {

// A cell of a 3 x 3 array: a cell of a small grid, or a small grid of the big board.
struct Cell {
  int row;
  int column;

  bool operator==(const Cell& other) const { return row == other.row && column == other.column; }
};

using Line = std::array<Cell, 3>;

// The eight lines of a 3 x 3 array: three rows, three columns, the main diagonal (top left to
// bottom right) and the anti-diagonal (top right to bottom left).
const std::array<Line, 8>& allLines();

// Whether `cells` holds three `player`s in one line.
bool hasLine(const int (&cells)[3][3], int player);

// The line that a stone of `player` just placed on `stone` wins its small grid with, the one the
// game recolours: of that player's complete lines through the stone, the column, else the row,
// else the main diagonal, else the anti-diagonal. Nothing when the stone completes no line.
std::optional<Line> winningLine(const int (&cells)[3][3], int player, Cell stone);

// What a small grid's stones make of it: 1 or 2 won by that player (a line of theirs), 3 full
// (nine stones, no line), 0 open; -1 when both players have a line, which play never leaves.
int gridOutcome(const int (&cells)[3][3]);

// Why no game started new can be saved as `record`, or an empty string when one can. Besides the
// ranges of every value: each count is its grid's stones; each grid's outcome is what its stones
// make of it, and a won grid's marks are the line its last stone won it with (that stone lies on
// every line of the grid); the big board holds no line of won grids; player 1 moved first and the
// players took turns; the cursor stands in an open grid; the last mover's stone named that grid
// when the turn is bound, or a finished grid in free choice, where the cursor can reach only the
// open grids linked by rows and columns to the first open grid; a new game is in free choice.
std::string unreachable(const SaveRecord& record);

}  // namespace quelmora::testing
