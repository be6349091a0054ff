// Whether a record is a position that play reaches: the checks a loaded save file must pass before
// the game indexes its arrays with its values.
#include "board_rules.h"
#include "saved_game.h"

namespace saved_game {
namespace {

// Whether the 3 x 3 array `cells` holds three `side`s in a line: every row and every column passes
// through a cell of the main diagonal, and lineThrough tests both diagonals from any cell.
bool hasLine(const int cells[][3], int side) {
  for (short i = 0; i < 3; ++i) {
    if (board_rules::lineThrough(cells, side, {i, i}) != board_rules::kNoLine) return true;
  }
  return false;
}

// Whether `block_color` marks for `side` the three cells of the line reported as `line` for a stone
// on `last` in small grid (R, C).
bool marksLine(const Record& record, short R, short C, int line, COORD last, int side) {
  if (line == board_rules::kNoLine) return false;
  const board_rules::LineCells cells = board_rules::lineCells(line, last);
  for (short i = 0; i < 3; ++i) {
    const COORD cell = cells.at(i);
    if (record.block_color[R][C][cell.X][cell.Y] != side) return false;
  }
  return true;
}

// Whether some stone of `side` in small grid (R, C) can have been the one that won it: without it
// the grid holds no line, and with it the line that play marks for it is the marked one.
bool wonByLastStone(const Record& record, short R, short C, int side) {
  int cells[3][3] = {};
  for (short r = 0; r < 3; ++r) {
    for (short c = 0; c < 3; ++c) cells[r][c] = record.board[R][C][r][c];
  }
  for (short r = 0; r < 3; ++r) {
    for (short c = 0; c < 3; ++c) {
      if (cells[r][c] != side) continue;
      cells[r][c] = 0;
      const bool openBefore = !hasLine(cells, 1) && !hasLine(cells, 2);
      cells[r][c] = side;
      const int line = board_rules::lineThrough(cells, side, {r, c});
      if (openBefore && marksLine(record, R, C, line, {r, c}, side)) return true;
    }
  }
  return false;
}

// Whether small grid (R, C) is as play leaves it: its count is its stones; it is won by the player
// whose last stone there completed a line, full with nine stones and no line, or open with neither;
// and only the line marked when it was won is marked.
bool gridAsPlayed(const Record& record, short R, short C) {
  int stones = 0;
  int marks = 0;
  for (short r = 0; r < 3; ++r) {
    for (short c = 0; c < 3; ++c) {
      stones += record.board[R][C][r][c] != 0 ? 1 : 0;
      marks += record.block_color[R][C][r][c] != 0 ? 1 : 0;
    }
  }
  if (record.stateNum[R][C] != stones) return false;
  const int won = record.winside[R][C];
  if (won == 1 || won == 2) return marks == 3 && wonByLastStone(record, R, C, won);
  const bool noLine = !hasLine(record.board[R][C], 1) && !hasLine(record.board[R][C], 2);
  return marks == 0 && noLine && (won == 3) == (stones == 9);
}

// Whether the cursor can stand in small grid `target` in free choice: such a turn starts in the
// first open grid, and the cursor crosses only into open grids of its big-board row or column.
// At least one grid must be open.
bool freeChoiceReaches(const Record& record, COORD target) {
  bool reached[3][3] = {};
  const COORD first = board_rules::firstOpenGrid(record.winside);
  reached[first.X][first.Y] = true;
  bool grew = true;
  while (grew) {
    grew = false;
    for (short i = 0; i < 3; ++i) {
      for (short j = 0; j < 3; ++j) {
        for (short k = 0; k < 3 && reached[i][j]; ++k) {
          if (record.winside[i][k] == 0 && !reached[i][k]) reached[i][k] = grew = true;
          if (record.winside[k][j] == 0 && !reached[k][j]) reached[k][j] = grew = true;
        }
      }
    }
  }
  return reached[target.X][target.Y];
}

}  // namespace

bool reachable(const Record& record) {
  const COORD state = record.state;
  const int side = record.side;
  const int limit = record.limit;
  int stones[3] = {0, 0, 0};
  bool sentHere = false;  // whether a stone of the last mover names the grids the turn may use
  for (short i = 0; i < 3; ++i) {
    for (short j = 0; j < 3; ++j) {
      if (!gridAsPlayed(record, i, j)) return false;
      for (short r = 0; r < 3; ++r) {
        for (short c = 0; c < 3; ++c) {
          const int stone = record.board[i][j][r][c];
          ++stones[stone];
          if (stone == 3 - side) {
            sentHere =
                sentHere || (limit == 1 ? r == state.X && c == state.Y : record.winside[r][c] != 0);
          }
        }
      }
    }
  }
  if (stones[1] - stones[2] != side - 1) return false;  // player 1 first, then turn about
  if (hasLine(record.winside, 1) || hasLine(record.winside, 2)) return false;  // the game is over
  if (record.winside[state.X][state.Y] != 0) return false;  // stones go into open grids only
  if (stones[1] + stones[2] == 0) return limit == 0;        // a new game starts in free choice
  return sentHere && (limit == 1 || freeChoiceReaches(record, state));
}

}  // namespace saved_game
