// The rules that play and the save file's validation both apply, written once: which line of three
// a stone completes, the cells of that line, and the small grid where free choice starts. Board
// positions are COORDs with X the row and Y the column, 0 to 2.
#ifndef BOARD_RULES_H
#define BOARD_RULES_H

#ifdef _WIN32
#include <windows.h>
#else
#include "console_platform.h"
#endif

namespace board_rules {

// What lineThrough reports: no line, or the line it found first.
constexpr int kNoLine = 0;
constexpr int kColumn = 1;        // the column through the cell
constexpr int kRow = 2;           // the row through the cell
constexpr int kMainDiagonal = 3;  // (0, 0), (1, 1), (2, 2)
constexpr int kAntiDiagonal = 4;  // (0, 2), (1, 1), (2, 0)

// The first line of three cells equal to `side` in the 3 x 3 array `cells`, testing in this order
// the column through `pos`, the row through `pos`, the main diagonal and the anti-diagonal; both
// diagonals are tested whatever `pos` is. kNoLine when none holds.
inline int lineThrough(const int cells[][3], int side, COORD pos) {
  const int x = pos.X;
  const int y = pos.Y;
  if (cells[0][y] == side && cells[1][y] == side && cells[2][y] == side) return kColumn;
  if (cells[x][0] == side && cells[x][1] == side && cells[x][2] == side) return kRow;
  if (cells[0][0] == side && cells[1][1] == side && cells[2][2] == side) return kMainDiagonal;
  if (cells[0][2] == side && cells[1][1] == side && cells[2][0] == side) return kAntiDiagonal;
  return kNoLine;
}

// The three cells of a line: `first`, then two steps of `rowStep` rows and `columnStep` columns.
struct LineCells {
  COORD first;
  short rowStep;
  short columnStep;

  // The cell `index` (0 to 2) of the line.
  COORD at(short index) const {
    return {static_cast<short>(first.X + index * rowStep),
            static_cast<short>(first.Y + index * columnStep)};
  }
};

// The cells of the line that lineThrough reported as `line` (kColumn to kAntiDiagonal) for `pos`.
inline LineCells lineCells(int line, COORD pos) {
  switch (line) {
    case kColumn:
      return {{0, pos.Y}, 1, 0};
    case kRow:
      return {{pos.X, 0}, 0, 1};
    case kMainDiagonal:
      return {{0, 0}, 1, 1};
    default:
      return {{0, 2}, 1, -1};
  }
}

// The first open small grid (`winside` 0) in reading order, or -1, -1 when every grid is finished.
inline COORD firstOpenGrid(const int winside[][3]) {
  for (short i = 0; i < 3; ++i) {
    for (short j = 0; j < 3; ++j) {
      if (winside[i][j] == 0) return {i, j};
    }
  }
  return {-1, -1};
}

}  // namespace board_rules

#endif  // BOARD_RULES_H
