// The reference model of play: cursor moves, stones, lines, the hand-over and the two ends.
#include "referee.h"

#include "game_rules.h"

namespace quelmora::testing {
namespace {

constexpr int kExtended = 224;
constexpr int kEnter = 13;
constexpr int kFirstLeadByte = 0x81;
constexpr int kLastLeadByte = 0xFE;

struct Step {
  int code;
  int rows;
  int columns;
};

constexpr Step kArrows[] = {{72, -1, 0}, {80, 1, 0}, {75, 0, -1}, {77, 0, 1}};

bool onBoard(int index) {
  return index >= 0 && index <= 2;
}

}  // namespace

Referee::Effect Referee::press(int code) {
  if (end_ != End::kNone) return Effect::kNothing;
  if (extended_) {
    extended_ = false;
    return arrow(code) ? Effect::kCursorMoved : Effect::kNothing;
  }
  if (trailByte_) {
    trailByte_ = false;
    return Effect::kNothing;
  }
  switch (code) {
    case kExtended:
      extended_ = true;
      return Effect::kNothing;
    case 's':
      return Effect::kSave;
    case 'q':
      end_ = End::kQuit;
      return Effect::kEnd;
    case kEnter:
      if (record_.board[record_.gridRow][record_.gridColumn][record_.cursorRow]
                       [record_.cursorColumn] != 0) {
        return Effect::kNothing;
      }
      place();
      return end_ == End::kNone ? Effect::kStone : Effect::kEnd;
    default:
      trailByte_ = code >= kFirstLeadByte && code <= kLastLeadByte;
      return Effect::kNothing;
  }
}

// One cell in the arrow's direction; past the edge of the grid, in free choice only, into the
// nearer of the next two grids that way that is open, on the cell at its near edge.
bool Referee::arrow(int code) {
  for (const Step& step : kArrows) {
    if (step.code != code) continue;
    const int row = record_.cursorRow + step.rows;
    const int column = record_.cursorColumn + step.columns;
    if (onBoard(row) && onBoard(column)) {
      record_.cursorRow = row;
      record_.cursorColumn = column;
      return true;
    }
    if (record_.limit == 1) return false;
    for (int distance = 1; distance <= 2; ++distance) {
      const int gridRow = record_.gridRow + step.rows * distance;
      const int gridColumn = record_.gridColumn + step.columns * distance;
      if (!onBoard(gridRow) || !onBoard(gridColumn)) return false;
      if (record_.winside[gridRow][gridColumn] != 0) continue;
      record_.gridRow = gridRow;
      record_.gridColumn = gridColumn;
      if (step.rows != 0) record_.cursorRow = step.rows > 0 ? 0 : 2;
      if (step.columns != 0) record_.cursorColumn = step.columns > 0 ? 0 : 2;
      return true;
    }
    return false;
  }
  return false;
}

void Referee::place() {
  const int R = record_.gridRow;
  const int C = record_.gridColumn;
  const Cell stone = {record_.cursorRow, record_.cursorColumn};
  auto& cells = record_.board[R][C];
  cells[stone.row][stone.column] = record_.side;
  ++record_.stateNum[R][C];
  lastMover_ = record_.side;
  if (const std::optional<Line> line = winningLine(cells, record_.side, stone)) {
    record_.winside[R][C] = record_.side;
    for (const Cell& cell : *line) record_.blockColor[R][C][cell.row][cell.column] = record_.side;
    if (hasLine(record_.winside, record_.side)) {
      end_ = End::kWon;
      return;
    }
  } else if (record_.stateNum[R][C] == 9) {
    record_.winside[R][C] = 3;
  }
  record_.side = 3 - record_.side;
  handOver(stone.row, stone.column);
}

// The stone's cell names the next grid: bound to it when open, else free choice from the first
// open grid in reading order, else a draw.
void Referee::handOver(int row, int column) {
  record_.cursorRow = 1;
  record_.cursorColumn = 1;
  if (record_.winside[row][column] == 0) {
    record_.limit = 1;
    record_.gridRow = row;
    record_.gridColumn = column;
    return;
  }
  record_.limit = 0;
  for (int i = 0; i < 9; ++i) {
    if (record_.winside[i / 3][i % 3] == 0) {
      record_.gridRow = i / 3;
      record_.gridColumn = i % 3;
      return;
    }
  }
  end_ = End::kDrawn;
}

}  // namespace quelmora::testing
