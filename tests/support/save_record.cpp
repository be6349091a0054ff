// Builds, writes and reads save-file records for tests.
#include "save_record.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace quelmora::testing {
namespace {

// The arrays as one run of ints, last index fastest: the order of the save file and of
// cursorPlace().
int* flat(int (&cells)[3][3][3][3]) {
  return &cells[0][0][0][0];
}
const int* flat(const int (&cells)[3][3][3][3]) {
  return &cells[0][0][0][0];
}
int* flat(int (&grids)[3][3]) {
  return &grids[0][0];
}
const int* flat(const int (&grids)[3][3]) {
  return &grids[0][0];
}

void writeValues(std::ostringstream& out, const int* values, int count) {
  for (int i = 0; i < count; ++i) out << values[i] << ' ';
}

bool readValues(std::istringstream& in, int* values, int count) {
  for (int i = 0; i < count; ++i) {
    if (!(in >> values[i])) return false;
  }
  return true;
}

}  // namespace

bool SaveRecord::operator==(const SaveRecord& other) const {
  return cursorRow == other.cursorRow && cursorColumn == other.cursorColumn &&
         gridRow == other.gridRow && gridColumn == other.gridColumn && limit == other.limit &&
         side == other.side && std::equal(flat(board), flat(board) + 81, flat(other.board)) &&
         std::equal(flat(blockColor), flat(blockColor) + 81, flat(other.blockColor)) &&
         std::equal(flat(winside), flat(winside) + 9, flat(other.winside)) &&
         std::equal(flat(stateNum), flat(stateNum) + 9, flat(other.stateNum));
}

SaveRecord& SaveRecord::turn(int player, bool bound) {
  side = player;
  limit = bound ? 1 : 0;
  return *this;
}

SaveRecord& SaveRecord::cursor(int grid_row, int grid_column, int row, int column) {
  gridRow = grid_row;
  gridColumn = grid_column;
  cursorRow = row;
  cursorColumn = column;
  return *this;
}

// Cells are written as they are read, so a bad string leaves the grid partly changed when it
// throws; the stone count is set only after all nine.
SaveRecord& SaveRecord::stones(int grid_row, int grid_column, const char* cells) {
  int placed = 0;
  int count = 0;
  for (const char* c = cells; *c != '\0'; ++c) {
    if (*c == ' ') continue;
    if (placed == 9) throw std::invalid_argument("more than nine cells");
    const int value = *c == 'o' ? 1 : *c == 'x' ? 2 : 0;
    if (value == 0 && *c != '.') throw std::invalid_argument("cells are '.', 'o' or 'x'");
    board[grid_row][grid_column][placed / 3][placed % 3] = value;
    count += value != 0 ? 1 : 0;
    ++placed;
  }
  if (placed != 9) throw std::invalid_argument("fewer than nine cells");
  stateNum[grid_row][grid_column] = count;
  return *this;
}

SaveRecord& SaveRecord::grids(const char* marks) {
  // Neither pattern holds a line. The first has five 'o' and four 'x', the second the reverse, so
  // two full grids give each player nine stones.
  static const char* const kFull[2] = {"oxo oxo xox", "xox xox oxo"};
  int placed = 0;
  int fullGrids = 0;
  for (const char* c = marks; *c != '\0'; ++c) {
    if (*c == ' ') continue;
    if (placed == 9) throw std::invalid_argument("more than nine grids");
    const int row = placed / 3;
    const int column = placed % 3;
    if (*c == '1' || *c == '2') {
      stones(row, column, *c == '1' ? "ooo xx. ..x" : "xxx oo. ..o");
      won(row, column, *c - '0', kTopRow);
    } else if (*c == '3') {
      stones(row, column, kFull[fullGrids++ % 2]).full(row, column);
    } else if (*c != '.') {
      throw std::invalid_argument("marks are '.', 1 to 3");
    }
    ++placed;
  }
  if (placed != 9) throw std::invalid_argument("fewer than nine grids");
  return *this;
}

// First makes sure that a stone of the last mover names the grid of this turn, then adds stones
// until player 1 leads by side - 1: none when player 1 is to move, one when player 2 is. The
// naming stone has to come first, because it needs a particular cell and changes the counts.
SaveRecord& SaveRecord::balanced() {
  int stones[3] = {0, 0, 0};
  bool named = false;  // a stone of the last mover names the grid of this turn
  const int lastMover = 3 - side;
  for (int i = 0; i < 81; ++i) {
    const int stone = flat(board)[i];
    ++stones[stone];
    // Row and column of the cell inside its small grid, which are also those of the grid it names
    // for the next turn: index 77 is cell (1, 2) of grid (2, 2), as 77 / 3 % 3 = 1 and 77 % 3 = 2.
    const int row = i / 3 % 3;
    const int column = i % 3;
    if (stone == lastMover) {
      named = named ||
              (limit == 1 ? row == gridRow && column == gridColumn : winside[row][column] != 0);
    }
  }
  if (stones[1] + stones[2] == 0 && limit == 0 && side == 1) return *this;  // a new game

  std::vector<int> spare;  // open grids without stones, other than the cursor's, as 3 R + C
  for (int grid = 0; grid < 9; ++grid) {
    const bool cursorGrid = grid == 3 * gridRow + gridColumn;
    if (!cursorGrid && winside[grid / 3][grid % 3] == 0 && stateNum[grid / 3][grid % 3] == 0) {
      spare.push_back(grid);
    }
  }
  // Puts a stone of `player` into the first spare grid with fewer than two of theirs, on `cell`
  // (row * 3 + column) when it is given, else on the first empty cell.
  auto put = [&](int player, int cell) {
    for (int grid : spare) {
      int(&cells)[3][3] = board[grid / 3][grid % 3];
      int theirs = 0;
      for (int i = 0; i < 9; ++i) theirs += cells[i / 3][i % 3] == player ? 1 : 0;
      // Grids stay in the list as they fill; the limit of two stones a player leaves at least five
      // cells empty, so the search below finds one.
      if (theirs == 2) continue;
      for (int i = 0; cell < 0 && i < 9; ++i) {
        if (cells[i / 3][i % 3] == 0) cell = i;
      }
      cells[cell / 3][cell % 3] = player;
      ++stateNum[grid / 3][grid % 3];
      ++stones[player];
      return;
    }
    throw std::logic_error("no open grid without stones is left to balance the position");
  };
  if (!named) {
    // In free choice any finished grid will do, and the first in reading order is taken.
    int target = limit == 1 ? 3 * gridRow + gridColumn : -1;
    for (int grid = 0; grid < 9 && target < 0; ++grid) {
      if (winside[grid / 3][grid % 3] != 0) target = grid;
    }
    if (target < 0) throw std::logic_error("free choice after stones needs a finished grid");
    put(lastMover, target);
  }
  while (stones[1] - stones[2] < side - 1) put(1, -1);
  while (stones[1] - stones[2] > side - 1) put(2, -1);
  return *this;
}

// Sets marks only; the board and the stone count stay as they are.
SaveRecord& SaveRecord::won(int grid_row, int grid_column, int player, const int (&line)[3][2]) {
  winside[grid_row][grid_column] = player;
  for (const auto& cell : line) blockColor[grid_row][grid_column][cell[0]][cell[1]] = player;
  return *this;
}

SaveRecord& SaveRecord::openOnly(int openGrids) {
  for (int grid = 0; grid < 9; ++grid) {
    // For example, openGrids 16 leaves only grid (1, 1) as it was, since 16 is bit 3 * 1 + 1.
    if ((openGrids >> grid & 1) == 0) winside[grid / 3][grid % 3] = 3;
  }
  return *this;
}

int SaveRecord::cursorPlace() const {
  return 9 * (3 * gridRow + gridColumn) + 3 * cursorRow + cursorColumn;
}

// Before balanced() player 1 has 9 stones and player 2 has 8, but no stone of player 1 lies on a
// cell (1, 1) to name the bound grid. One is added in grid (0, 0), which makes 10 to 8, and then a
// stone of player 2 on cell (0, 0) of the same grid makes 10 to 9.
SaveRecord underWay() {
  return SaveRecord{}
      .grids(".1. ... 3..")
      .stones(1, 1, "o.. .x. ...")
      .turn(2, true)
      .cursor(1, 1, 0, 0)
      .balanced();
}

SaveRecord& SaveRecord::full(int grid_row, int grid_column) {
  winside[grid_row][grid_column] = 3;
  return *this;
}

SaveRecord& SaveRecord::firstLine(const int (&values)[6]) {
  cursorRow = values[0];
  cursorColumn = values[1];
  gridRow = values[2];
  gridColumn = values[3];
  limit = values[4];
  side = values[5];
  return *this;
}

// The first line does not go through writeValues, which puts a blank after every value, because
// that line has none at its end.
std::string saveText(const SaveRecord& record) {
  std::ostringstream out;
  out << record.cursorRow << ' ' << record.cursorColumn << ' ' << record.gridRow << ' '
      << record.gridColumn << ' ' << record.limit << ' ' << record.side << "\r\n";
  writeValues(out, flat(record.board), 81);
  out << "\r\n";
  writeValues(out, flat(record.blockColor), 81);
  out << "\r\n";
  writeValues(out, flat(record.winside), 9);
  out << "\r\n";
  writeValues(out, flat(record.stateNum), 9);
  return out.str();
}

std::ostream& operator<<(std::ostream& out, const SaveRecord& record) {
  return out << "\n" << saveText(record) << "\n";
}

// The stream skips CR LF like any blank, so line breaks are not checked, and text after the 186th
// number is ignored. The || chain keeps the reads in file order and stops at the first that fails.
std::optional<SaveRecord> parseSaveText(const std::string& text) {
  std::istringstream in(text);
  SaveRecord record;
  int head[6];
  if (!readValues(in, head, 6) || !readValues(in, flat(record.board), 81) ||
      !readValues(in, flat(record.blockColor), 81) || !readValues(in, flat(record.winside), 9) ||
      !readValues(in, flat(record.stateNum), 9)) {
    return std::nullopt;
  }
  record.firstLine(head);
  return record;
}

}  // namespace quelmora::testing
