// The board and status line a record shows.
#include "record_view.h"

namespace quelmora::terminal_testing {

testing::BoardView boardFor(const testing::SaveRecord& record) {
  testing::BoardView board{};
  for (int R = 0; R < 3; ++R) {
    for (int C = 0; C < 3; ++C) {
      for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
          // Index order is grid row, grid column, then row and column inside that grid. A value
          // other than 1 or 2 leaves the stone plain.
          const int line = record.blockColor[R][C][r][c];
          board.cells[R][C][r][c] = {record.board[R][C][r][c], line == 1 ? testing::kGreenAttribute
                                                               : line == 2
                                                                   ? testing::kRedAttribute
                                                                   : testing::kPlainAttribute};
        }
      }
    }
  }
  const auto inRange = [](int value) { return value >= 0 && value < 3; };
  // One coordinate outside 0 to 2 means no cell is highlighted, and the arrays are never indexed
  // out of bounds.
  if (inRange(record.gridRow) && inRange(record.gridColumn) && inRange(record.cursorRow) &&
      inRange(record.cursorColumn)) {
    // Must follow the loop, which would overwrite it. Only the attribute changes: the stone stays,
    // and a winning line's colour gives way to the cursor's.
    board.cells[record.gridRow][record.gridColumn][record.cursorRow][record.cursorColumn]
        .attribute = record.side == 1 ? testing::kPlayer1Cursor : testing::kPlayer2Cursor;
  }
  return board;
}

testing::StatusLine statusFor(const testing::SaveRecord& record) {
  // Any limit other than 1 counts as free.
  return {record.side, record.limit == 1};
}

}  // namespace quelmora::terminal_testing
