// Lines of three, small-grid outcomes and the invariants of a reachable record.
#include "game_rules.h"

#include <algorithm>
#include <vector>

namespace quelmora::testing {
namespace {

constexpr std::size_t kColumn0 = 3;  // index of the first column in allLines()
// These indices follow the order of allLines(): rows at 0 to 2, columns at 3 to 5, then the two
// diagonals. Reordering that table without them makes winningLine() test the wrong lines.
constexpr std::size_t kMainDiagonal = 6;
constexpr std::size_t kAntiDiagonal = 7;

bool complete(const int (&cells)[3][3], int player, const Line& line) {
  return std::all_of(line.begin(), line.end(),
                     [&](const Cell& cell) { return cells[cell.row][cell.column] == player; });
}

bool contains(const Line& line, Cell cell) {
  return std::find(line.begin(), line.end(), cell) != line.end();
}

bool inRange(int value, int low, int high) {
  return value >= low && value <= high;
}

std::string describeGrid(int row, int column) {
  return "grid (" + std::to_string(row) + ", " + std::to_string(column) + ")";
}

// Must pass before the other checks run: they use the grid position as an index and count stones
// in an array of three, so a value out of range would reach outside the arrays.
std::string rangeFault(const SaveRecord& record) {
  if (!inRange(record.cursorRow, 0, 2) || !inRange(record.cursorColumn, 0, 2) ||
      !inRange(record.gridRow, 0, 2) || !inRange(record.gridColumn, 0, 2)) {
    return "the cursor is off the board";
  }
  if (!inRange(record.limit, 0, 1)) return "limit is neither 0 nor 1";
  if (!inRange(record.side, 1, 2)) return "side is neither 1 nor 2";
  for (int i = 0; i < 81; ++i) {
    if (!inRange((&record.board[0][0][0][0])[i], 0, 2)) return "a cell holds no stone value";
    if (!inRange((&record.blockColor[0][0][0][0])[i], 0, 2)) return "a mark is no player";
  }
  for (int i = 0; i < 9; ++i) {
    if (!inRange((&record.winside[0][0])[i], 0, 3)) return "a grid outcome is out of range";
    if (!inRange((&record.stateNum[0][0])[i], 0, 9)) return "a stone count is out of range";
  }
  return "";
}

// Whether `marks` holds `player` on exactly the cells of `line` and nothing elsewhere.
bool marksExactly(const int (&marks)[3][3], int player, const Line& line) {
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (marks[row][column] != (contains(line, {row, column}) ? player : 0)) return false;
    }
  }
  return true;
}

// A grid won by `player`: the stone that won it was placed into a grid with no line, so every
// complete line of the grid runs through it, and the game marked the line it prefers for it.
bool marksFitTheLastStone(const int (&cells)[3][3], const int (&marks)[3][3], int player) {
  // The record does not say which stone came last, so each of the player's stones is tried. With
  // row 0 and column 0 both complete, only (0, 0) lies on both, and winningLine() then picks the
  // column, so the marks must cover column 0. With rows 0 and 2 both complete no stone lies on
  // both, and the grid is rejected.
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Cell stone = {row, column};
      if (cells[row][column] != player) continue;
      const bool onEveryLine = std::all_of(
          allLines().begin(), allLines().end(),
          [&](const Line& l) { return !complete(cells, player, l) || contains(l, stone); });
      const std::optional<Line> line = winningLine(cells, player, stone);
      if (onEveryLine && line && marksExactly(marks, player, *line)) return true;
    }
  }
  return false;
}

std::string gridFault(const SaveRecord& record, int row, int column) {
  const auto& cells = record.board[row][column];
  const auto& marks = record.blockColor[row][column];
  int stones = 0;
  int marked = 0;
  for (int i = 0; i < 9; ++i) {
    // i runs through the grid in reading order: 5 is row 1, column 2.
    stones += cells[i / 3][i % 3] != 0 ? 1 : 0;
    marked += marks[i / 3][i % 3] != 0 ? 1 : 0;
  }
  if (record.stateNum[row][column] != stones) return describeGrid(row, column) + ": wrong count";
  const int outcome = gridOutcome(cells);
  if (outcome < 0) return describeGrid(row, column) + ": lines of both players";
  if (record.winside[row][column] != outcome) {
    return describeGrid(row, column) + ": outcome " + std::to_string(record.winside[row][column]) +
           ", its stones make " + std::to_string(outcome);
  }
  // Only outcomes 1 and 2 have a winner to mark; an open grid (0) and a full one without a line
  // (3) must carry no marks.
  if (outcome == 1 || outcome == 2) {
    if (!marksFitTheLastStone(cells, marks, outcome)) {
      return describeGrid(row, column) + ": the marks are no line its last stone won it with";
    }
  } else if (marked != 0) {
    return describeGrid(row, column) + ": marks in a grid nobody won";
  }
  return "";
}

// The open grids a free cursor can reach from the first open grid in reading order: it crosses
// into open grids of the same big-board row or column, passing over finished ones.
bool freeCursorReaches(const SaveRecord& record, Cell grid) {
  // A flood fill over the open grids. If only (0, 0) and (1, 1) are open, it starts at (0, 0) and
  // never gets to (1, 1), which shares neither its row nor its column. With no open grid the
  // frontier stays empty and the answer is false.
  bool reached[3][3] = {};
  std::vector<Cell> frontier;
  for (int i = 0; i < 9 && frontier.empty(); ++i) {
    if (record.winside[i / 3][i % 3] == 0) frontier.push_back({i / 3, i % 3});
  }
  while (!frontier.empty()) {
    const Cell at = frontier.back();
    frontier.pop_back();
    // A grid can be pushed several times, even by itself; skipping the ones already reached is
    // what makes the loop end.
    if (reached[at.row][at.column]) continue;
    reached[at.row][at.column] = true;
    for (int k = 0; k < 3; ++k) {
      if (record.winside[at.row][k] == 0) frontier.push_back({at.row, k});
      if (record.winside[k][at.column] == 0) frontier.push_back({k, at.column});
    }
  }
  return reached[grid.row][grid.column];
}

}  // namespace

const std::array<Line, 8>& allLines() {
  static const std::array<Line, 8> lines = {{
      {{{0, 0}, {0, 1}, {0, 2}}},
      {{{1, 0}, {1, 1}, {1, 2}}},
      {{{2, 0}, {2, 1}, {2, 2}}},
      {{{0, 0}, {1, 0}, {2, 0}}},
      {{{0, 1}, {1, 1}, {2, 1}}},
      {{{0, 2}, {1, 2}, {2, 2}}},
      {{{0, 0}, {1, 1}, {2, 2}}},
      {{{0, 2}, {1, 1}, {2, 0}}},
  }};
  return lines;
}

bool hasLine(const int (&cells)[3][3], int player) {
  return std::any_of(allLines().begin(), allLines().end(),
                     [&](const Line& line) { return complete(cells, player, line); });
}

std::optional<Line> winningLine(const int (&cells)[3][3], int player, Cell stone) {
  // The order decides which line is returned when the stone completes several: its column, its
  // row, then the diagonals. The diagonals are listed for every stone, so the loop must also check
  // that the stone lies on them.
  const Line* preferred[] = {&allLines()[kColumn0 + static_cast<std::size_t>(stone.column)],
                             &allLines()[static_cast<std::size_t>(stone.row)],
                             &allLines()[kMainDiagonal], &allLines()[kAntiDiagonal]};
  for (const Line* line : preferred) {
    if (contains(*line, stone) && complete(cells, player, *line)) return *line;
  }
  return std::nullopt;
}

// Lines are looked for before empty cells, so a won grid counts as won whether or not it is full.
// The result is -1 for lines of both players, 0 for open, 1 or 2 for the winner and 3 for full
// without a line.
int gridOutcome(const int (&cells)[3][3]) {
  const bool line1 = hasLine(cells, 1);
  const bool line2 = hasLine(cells, 2);
  if (line1 && line2) return -1;
  if (line1 || line2) return line1 ? 1 : 2;
  for (const auto& row : cells) {
    for (int stone : row) {
      if (stone == 0) return 0;
    }
  }
  return 3;
}

// Returns the first fault found, or an empty string when every check passes. The order matters:
// ranges come first, then each grid against its own stones, and only then the checks that rely on
// winside being right.
std::string unreachable(const SaveRecord& record) {
  std::string fault = rangeFault(record);
  if (!fault.empty()) return fault;
  int stones[3] = {0, 0, 0};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      fault = gridFault(record, row, column);
      if (!fault.empty()) return fault;
      for (const auto& cells : record.board[row][column]) {
        // stones[0] gathers the empty cells and is not used further.
        for (int stone : cells) ++stones[stone];
      }
    }
  }
  // The same line test works on the big board because winside holds the winner's number; a 3
  // belongs to neither player and blocks the line for both.
  if (hasLine(record.winside, 1) || hasLine(record.winside, 2)) {
    return "a player has won the big board, yet the game goes on";
  }
  // Player 1 moves on equal counts and player 2 when player 1 is one ahead: 4 and 4 give side 1, 5
  // and 4 give side 2, while 4 and 5 give 0 and are rejected.
  const int expectedSide = stones[1] == stones[2] ? 1 : stones[1] == stones[2] + 1 ? 2 : 0;
  if (expectedSide == 0) return "the stone counts do not fit player 1 moving first";
  if (record.side != expectedSide) return "the stone counts name the other player to move";
  const Cell grid = {record.gridRow, record.gridColumn};
  if (record.winside[grid.row][grid.column] != 0) return "the cursor is in a finished grid";
  // An empty board has no last stone, so it is settled here, before the search for one.
  if (stones[1] + stones[2] == 0) return record.limit == 0 ? "" : "a new game bound to a grid";

  // The last stone, one of the last mover's, named the grid of this turn: the current grid when
  // bound, a finished grid when free.
  const int lastMover = 3 - record.side;
  bool named = false;
  for (int i = 0; i < 81; ++i) {
    // The position inside the small grid, whichever grid that is: i = 32 lies in grid (1, 0), at
    // row 32 / 3 % 3 = 1 and column 32 % 3 = 2.
    const Cell cell = {i / 3 % 3, i % 3};
    if ((&record.board[0][0][0][0])[i] != lastMover) continue;
    // One fitting stone is enough, as any of the last mover's stones may have been the last.
    named =
        named || (record.limit == 1 ? cell == grid : record.winside[cell.row][cell.column] != 0);
  }
  if (!named) {
    return record.limit == 1 ? "no stone of the last mover names the grid the turn is bound to"
                             : "no stone of the last mover names a finished grid";
  }
  // A bound turn skips this, since there the last stone chose the grid and not the cursor.
  if (record.limit == 0 && !freeCursorReaches(record, grid)) {
    return "in free choice the cursor cannot reach its grid from the first open grid";
  }
  return "";
}

}  // namespace quelmora::testing
