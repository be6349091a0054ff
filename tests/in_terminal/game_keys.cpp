// The short game's keys and records, and the position before a draw.
#include "game_keys.h"

#include <stdexcept>

namespace quelmora::terminal_testing {
namespace {

using testing::SaveRecord;

struct Cell {
  int row;
  int column;
};

// The cell of each stone inside the grid where it goes; every turn after the first starts on the
// centre cell of its grid.
constexpr Cell kShortGame[kShortGameStones] = {
    {2, 0}, {0, 0}, {2, 1}, {0, 0}, {2, 2}, {0, 1}, {2, 0}, {0, 1}, {2, 1},
    {0, 1}, {2, 2}, {0, 2}, {2, 0}, {0, 2}, {2, 1}, {0, 2}, {2, 2},
};

// From the centre cell (1,1) to `cell` inside one grid, then Enter.
void fromCentre(const Cell& cell, std::vector<std::string>& keys) {
  if (cell.row == 0) keys.emplace_back("Up");
  if (cell.row == 2) keys.emplace_back("Down");
  if (cell.column == 0) keys.emplace_back("Left");
  if (cell.column == 2) keys.emplace_back("Right");
  keys.emplace_back("Enter");
}

constexpr int kBottomRow[3][2] = {{2, 0}, {2, 1}, {2, 2}};
constexpr int kTopRow[3][2] = {{0, 0}, {0, 1}, {0, 2}};

// 3 x 3 grids full without a line: five stones of player 1 and four of player 2, and the other
// way round, taken in turns so that the stone counts fit a game.
constexpr char kFullNoLine[2][12] = {"oxo oxx xoo", "xox xoo oxx"};

}  // namespace

std::vector<std::string> shortGameKeys(int first, int end) {
  if (first < 0 || end > kShortGameStones) throw std::out_of_range("short game stones");
  std::vector<std::string> keys;
  for (int i = first; i < end; ++i) {
    if (i == 0) {
      // Free choice from cell (1,1) of grid (1,1): up across into grid (0,1), left across into
      // grid (0,0), then to its cell (2,0).
      keys.insert(keys.end(), {"Up", "Up", "Left", "Left", "Left", "Left", "Enter"});
    } else {
      fromCentre(kShortGame[i], keys);
    }
  }
  return keys;
}

SaveRecord shortGameAfter13() {
  return SaveRecord{}
      .stones(0, 0, "... ... ooo")
      .won(0, 0, 1, kBottomRow)
      .stones(0, 1, "... ... ooo")
      .won(0, 1, 1, kBottomRow)
      .stones(0, 2, "... ... o..")
      .stones(2, 0, "xx. ... ...")
      .stones(2, 1, "xx. ... ...")
      .stones(2, 2, ".xx ... ...")
      .turn(2, true)
      .cursor(2, 0, 1, 1);
}

SaveRecord shortGameAfter14() {
  return SaveRecord{shortGameAfter13()}
      .stones(2, 0, "xxx ... ...")
      .won(2, 0, 2, kTopRow)
      .turn(1, true)
      .cursor(0, 2, 1, 1);
}

SaveRecord oneStoneBeforeDraw() {
  SaveRecord record;
  for (int grid = 0; grid < 8; ++grid) {
    record.stones(grid / 3, grid % 3, kFullNoLine[grid % 2]).full(grid / 3, grid % 3);
  }
  return record.stones(2, 2, ".xo oxx xoo").turn(1, true).cursor(2, 2, 0, 0);
}

}  // namespace quelmora::terminal_testing
