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
int lineThrough(const int cells[][3], int side, COORD pos);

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
LineCells lineCells(int line, COORD pos);

// The first open small grid (`winside` 0) in reading order, or -1, -1 when every grid is finished.
COORD firstOpenGrid(const int winside[][3]);

}  // namespace board_rules

#endif  // BOARD_RULES_H
