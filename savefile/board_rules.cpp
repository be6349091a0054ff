// The rules that play and the save file's validation share (board_rules.h).
#include "board_rules.h"

namespace board_rules {

// The first match wins: a stone at (1, 1) completing both its column and its row reports kColumn
// alone. A `side` of 0 would match three empty cells.
int lineThrough(const int cells[][3], int side, COORD pos) {
  const int x = pos.X;
  const int y = pos.Y;
  if (cells[0][y] == side && cells[1][y] == side && cells[2][y] == side) return kColumn;
  if (cells[x][0] == side && cells[x][1] == side && cells[x][2] == side) return kRow;
  if (cells[0][0] == side && cells[1][1] == side && cells[2][2] == side) return kMainDiagonal;
  if (cells[0][2] == side && cells[1][1] == side && cells[2][0] == side) return kAntiDiagonal;
  return kNoLine;
}

LineCells lineCells(int line, COORD pos) {
  switch (line) {
    case kColumn:
      return {{0, pos.Y}, 1, 0};
    case kRow:
      return {{pos.X, 0}, 0, 1};
    case kMainDiagonal:
      return {{0, 0}, 1, 1};
    default:
      // Any other value lands here, kNoLine included, so callers must rule that out first.
      return {{0, 2}, 1, -1};
  }
}

COORD firstOpenGrid(const int winside[][3]) {
  for (short i = 0; i < 3; ++i) {
    for (short j = 0; j < 3; ++j) {
      if (winside[i][j] == 0) return {i, j};
    }
  }
  // Not a usable index: test for it before indexing an array.
  return {-1, -1};
}

}  // namespace board_rules
