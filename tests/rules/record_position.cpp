// Field by field, grids and cells in reading order.
#include "record_position.h"

namespace quelmora::testing {

// Values are carried over unjudged, so a record broken on purpose reaches rules::reachable just as
// broken. The casts check no range: each enumerator must have the number the record stores.
rules::Position positionOf(const SaveRecord& record) {
  rules::Position position;
  position.cursor = {rules::Grid::at(record.gridRow, record.gridColumn),
                     rules::Cell::at(record.cursorRow, record.cursorColumn)};
  // Any limit but 1 becomes free choice, so recordOf gives back only 0 or 1.
  position.turn = record.limit == 1 ? rules::Turn::kBound : rules::Turn::kFree;
  position.toMove = static_cast<rules::Player>(record.side);
  for (std::size_t grid = 0; grid < 9; ++grid) {
    position.grids[grid] = static_cast<rules::GridState>(record.winside[grid / 3][grid % 3]);
    // Copied, not counted from the stones, so a count that disagrees with the board stays wrong.
    position.stoneCounts[grid] = record.stateNum[grid / 3][grid % 3];
    for (std::size_t cell = 0; cell < 9; ++cell) {
      // Quotient is row, remainder column: grid 5, cell 7 is board[1][2][2][1].
      const int stone = record.board[grid / 3][grid % 3][cell / 3][cell % 3];
      const int mark = record.blockColor[grid / 3][grid % 3][cell / 3][cell % 3];
      position.stones[grid][cell] = static_cast<rules::Player>(stone);
      position.marks[grid][cell] = static_cast<rules::Player>(mark);
    }
  }
  return position;
}

// Mirrors positionOf with the same index arithmetic and the casts reversed, so the two must change
// together.
SaveRecord recordOf(const rules::Position& position) {
  SaveRecord record;
  record.gridRow = position.cursor.grid.row();
  record.gridColumn = position.cursor.grid.column();
  record.cursorRow = position.cursor.cell.row();
  record.cursorColumn = position.cursor.cell.column();
  record.limit = position.turn == rules::Turn::kBound ? 1 : 0;
  record.side = static_cast<int>(position.toMove);
  for (std::size_t grid = 0; grid < 9; ++grid) {
    record.winside[grid / 3][grid % 3] = static_cast<int>(position.grids[grid]);
    record.stateNum[grid / 3][grid % 3] = position.stoneCounts[grid];
    for (std::size_t cell = 0; cell < 9; ++cell) {
      record.board[grid / 3][grid % 3][cell / 3][cell % 3] =
          static_cast<int>(position.stones[grid][cell]);
      record.blockColor[grid / 3][grid % 3][cell / 3][cell % 3] =
          static_cast<int>(position.marks[grid][cell]);
    }
  }
  return record;
}

// With both indexes from 0 to 8, no two cursors share a number: grid 4, cell 2 gives 38.
int placeOf(const rules::Cursor& cursor) {
  return 9 * cursor.grid.index + cursor.cell.index;
}

}  // namespace quelmora::testing
