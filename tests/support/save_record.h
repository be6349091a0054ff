// The game's save file as a record: build a position compactly, write it as the 186 numbers of
// "gameData.txt", and read such a file back for comparison.
#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace quelmora::testing {

// The fields of a save file in file order. Grids and cells are (row, column), 0 to 2.
struct SaveRecord {
  int cursorRow = 1;  // the cursor's cell in the current small grid
  int cursorColumn = 1;
  int gridRow = 1;  // the current small grid
  int gridColumn = 1;
  int limit = 0;                    // 1 bound to the current grid, 0 free choice
  int side = 1;                     // the player to move
  int board[3][3][3][3] = {};       // 0 empty, 1 or 2 a player's stone
  int blockColor[3][3][3][3] = {};  // the player's number on the cells of a winning line
  int winside[3][3] = {};           // 0 open, 1 or 2 won, 3 full without a line
  int stateNum[3][3] = {};          // stones in each grid

  bool operator==(const SaveRecord& other) const;
  bool operator!=(const SaveRecord& other) const { return !(*this == other); }

  // Sets the six values of the file's first line, in file order: cursor row and column, grid row
  // and column, limit, side.
  SaveRecord& firstLine(const int (&values)[6]);
  // The player to move, bound to the current grid or with free choice.
  SaveRecord& turn(int player, bool bound);
  // Puts the cursor on cell (row, column) of grid (gridRow, gridColumn).
  SaveRecord& cursor(int gridRow, int gridColumn, int row, int column);
  // Fills grid (gridRow, gridColumn) from nine cells in reading order: '.' empty, 'o' player 1,
  // 'x' player 2; blanks are skipped, so "ox. .x. ..o" reads well. Sets the grid's stone count.
  SaveRecord& stones(int gridRow, int gridColumn, const char* cells);
  // Sets what has become of each small grid from nine marks in reading order, blanks skipped: '.'
  // leaves the grid as it is, open; '1' or '2' puts that player's stones on its top row, marked as
  // the winning line, and three of the other's below ("ooo xx. ..x"); '3' fills it without a line,
  // five stones of player 1 and four of player 2 in the first full grid, the other way round in the
  // next, and so on. Each finished grid leaves the difference of the stone counts nearly as it was.
  SaveRecord& grids(const char* marks);
  // Adds stones to open grids that hold none (never the cursor's) until the record is one a game
  // can reach: a stone of the last mover naming the cursor's grid when bound, or a finished grid in
  // free choice, and stone counts that fit player 1 moving first. At most two stones of a player go
  // into a grid, so no line is made. Throws std::logic_error when no such grid is left.
  SaveRecord& balanced();
  // Marks the grid as won by `player` with the line through the three cells given as
  // (row, column) pairs, like the game after a winning stone.
  SaveRecord& won(int gridRow, int gridColumn, int player, const int (&line)[3][2]);
  // Marks the grid as full without a line.
  SaveRecord& full(int gridRow, int gridColumn);
  // Finishes, as full and without stones, every grid outside `openGrids` (bit 3 * row + column):
  // for where the cursor may go, not for a position a game reaches.
  SaveRecord& openOnly(int openGrids);

  // The cursor's place among the 81 cells: 9 (3 grid row + grid column) + 3 row + column.
  int cursorPlace() const;
};

// Lines of a small grid as (row, column) pairs, for won().
constexpr int kTopRow[3][2] = {{0, 0}, {0, 1}, {0, 2}};
constexpr int kMiddleRow[3][2] = {{1, 0}, {1, 1}, {1, 2}};

// A game under way, one a game reaches: grid (0, 1) won by player 1 on its top row, grid (2, 0)
// full, player 2 bound to grid (1, 1), where each player has a stone. The base of records broken
// in one respect.
SaveRecord underWay();

// The bytes the game writes for `record`: five lines, CR LF between them, every value of lines 2
// to 5 followed by a blank.
std::string saveText(const SaveRecord& record);

// The record as its save text, for failure messages.
std::ostream& operator<<(std::ostream& out, const SaveRecord& record);

// The record of a save file: 186 whitespace-separated integers; nothing when there are fewer or
// one of them is no integer. Values are not range-checked.
std::optional<SaveRecord> parseSaveText(const std::string& text);

}  // namespace quelmora::testing
