// Checks of records against the screen and against the rules of play.
#include "record_checks.h"

#include "three_in_a_row.h"

namespace quelmora::fuzz {
namespace {

using testing::CellPlace;
using testing::SaveRecord;

// Both ends count as inside, so a field that may hold 0, 1 or 2 is tested with 0 and 2.
bool inRange(int value, int low, int high) {
  return value >= low && value <= high;
}

// Whether the non-zero cells of `marks` are exactly three, all `player`, in a line.
bool marksOneLine(const int (&marks)[3][3], int player) {
  // Marks of either colour are counted, so a fourth mark beside a complete line fails the test:
  // three green cells and one red give 4, not 3.
  int marked = 0;
  for (const auto& row : marks) {
    for (int mark : row) marked += mark != 0 ? 1 : 0;
  }
  return marked == 3 && hasLine(marks, player);
}

// Tests the numbers one by one and not how they fit together. playFault runs it first because the
// later checks use some of these values as array indexes.
std::string rangeFault(const SaveRecord& record) {
  if (!inRange(record.cursorRow, 0, 2) || !inRange(record.cursorColumn, 0, 2) ||
      !inRange(record.gridRow, 0, 2) || !inRange(record.gridColumn, 0, 2)) {
    return "cursor out of the board";
  }
  if (!inRange(record.limit, 0, 1) || !inRange(record.side, 1, 2))
    return "limit or side out of range";
  for (int i = 0; i < 81; ++i) {
    if (!inRange((&record.board[0][0][0][0])[i], 0, 2) ||
        !inRange((&record.blockColor[0][0][0][0])[i], 0, 2)) {
      return "a cell value out of range";
    }
  }
  // winside goes up to 3, the value for a full grid without a line, and stateNum up to 9, one for
  // each cell of a grid.
  for (int i = 0; i < 9; ++i) {
    if (!inRange((&record.winside[0][0])[i], 0, 3) || !inRange((&record.stateNum[0][0])[i], 0, 9)) {
      return "a grid value out of range";
    }
  }
  return "";
}

// Counts and line marks of one grid agree with its stones.
std::string gridFault(const SaveRecord& record, int row, int column) {
  const auto& stones = record.board[row][column];
  int count = 0;
  for (const auto& cells : stones) {
    for (int stone : cells) count += stone != 0 ? 1 : 0;
  }
  if (record.stateNum[row][column] != count)
    return describeGrid(row, column) + ": wrong stone count";
  // Lines are worked out afresh from the stones, so the stored winside is compared with a result
  // that does not depend on it.
  const bool line1 = hasLine(stones, 1);
  const bool line2 = hasLine(stones, 2);
  if (line1 && line2) return describeGrid(row, column) + ": lines of both players";
  // A line outranks a full grid: nine stones with a line of player 2 expect 2, not 3. Nine without
  // a line expect 3, and four without one expect 0.
  const int expected = line1 ? 1 : line2 ? 2 : count == 9 ? 3 : 0;
  const int winside = record.winside[row][column];
  if (winside != expected) return describeGrid(row, column) + ": winside does not match its stones";
  const auto& marks = record.blockColor[row][column];
  if (winside == 1 || winside == 2) {
    if (!marksOneLine(marks, winside)) return describeGrid(row, column) + ": line marks wrong";
    // marksOneLine looks at the marks alone. If player 1 holds the top row but the middle row is
    // marked, that test passes, and this loop finds the marked cell that lacks the winner's stone.
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) {
        if (marks[r][c] != 0 && stones[r][c] != winside) {
          return describeGrid(row, column) + ": a mark on a cell without the winner's stone";
        }
      }
    }
  } else {
    // Reached for winside 0 and 3 alike: a drawn grid carries no marks, just as an open one does
    // not.
    for (const auto& cells : marks) {
      for (int mark : cells) {
        if (mark != 0) return describeGrid(row, column) + ": line marks in a grid nobody won";
      }
    }
  }
  return "";
}

}  // namespace

std::string describeGrid(int gridRow, int gridColumn) {
  return "grid (" + std::to_string(gridRow) + ", " + std::to_string(gridColumn) + ")";
}

std::string describe(const CellPlace& place) {
  return describeGrid(place.gridRow, place.gridColumn) + " cell (" + std::to_string(place.row) +
         ", " + std::to_string(place.column) + ")";
}

std::string screenMismatch(const SaveRecord& record, const termconsole::ScreenModel& screen) {
  const testing::BoardView board = testing::readBoard(screen);
  // CellPlace takes the grid before the cell, while the record's first line is checked elsewhere
  // by field name, so keep this order when changing either.
  const CellPlace cursor = {record.gridRow, record.gridColumn, record.cursorRow,
                            record.cursorColumn};
  for (int gridRow = 0; gridRow < 3; ++gridRow) {
    for (int gridColumn = 0; gridColumn < 3; ++gridColumn) {
      for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
          const CellPlace place = {gridRow, gridColumn, row, column};
          const testing::CellView& shown = board.at(place);
          if (shown.stone != record.board[gridRow][gridColumn][row][column]) {
            return describe(place) + " shows another stone than the record";
          }
          const int mark = record.blockColor[gridRow][gridColumn][row][column];
          // The cursor's colour is tested before the line marks, so on the cursor's cell the mark
          // is not compared. With side 2 to move, that cell must have kPlayer2Cursor whatever its
          // blockColor says.
          const std::uint16_t attribute =
              place == cursor
                  ? (record.side == 1 ? testing::kPlayer1Cursor : testing::kPlayer2Cursor)
              : mark == 1 ? testing::kGreenAttribute
              : mark == 2 ? testing::kRedAttribute
                          : testing::kPlainAttribute;
          if (shown.attribute != attribute) {
            return describe(place) + " shown in attribute " + std::to_string(shown.attribute) +
                   ", the record asks for " + std::to_string(attribute);
          }
        }
      }
    }
  }
  // Read after the cells, so a wrong cell is reported ahead of a missing or wrong status line.
  const auto status = testing::readStatusLine(screen);
  if (!status) return "no status line";
  // limit 1 means the player is bound to a grid, and 0 means free choice.
  if (status->player != record.side || status->bound != (record.limit == 1)) {
    return "the status line names another player or binding than the record";
  }
  return "";
}

std::string playFault(const SaveRecord& record) {
  // Must come before the counting below, where a stone value indexes an array of three and the
  // cursor's grid indexes winside.
  std::string fault = rangeFault(record);
  if (!fault.empty()) return fault;
  // Indexed by cell value: element 0 collects the empty cells and is not used afterwards.
  int stones[3] = {0, 0, 0};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      fault = gridFault(record, row, column);
      if (!fault.empty()) return fault;
      for (const auto& cells : record.board[row][column]) {
        for (int stone : cells) ++stones[stone];
      }
    }
  }
  // Player 1 moves first and the players alternate.
  if (stones[1] != stones[2] && stones[1] != stones[2] + 1) return "the players did not alternate";
  // Equal counts mean player 1 is to move. With 5 stones against 4, player 1 has just played and
  // side must be 2.
  if (record.side != (stones[1] == stones[2] ? 1 : 2)) return "the wrong player is to move";
  if (record.winside[record.gridRow][record.gridColumn] != 0)
    return "the cursor is in a finished grid";
  // gridFault has already matched winside to the stones, so its values can stand for the big
  // board's cells. A drawn grid's 3 equals neither player and breaks a line for both.
  if (hasLine(record.winside, 1) || hasLine(record.winside, 2)) {
    return "a player has won the big board, yet the game goes on";
  }
  return "";
}

}  // namespace quelmora::fuzz
