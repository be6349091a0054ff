// The whole board as shown, and the cells in a given colour.
#include "board_reader.h"

namespace quelmora::testing {
namespace {

// Copies the screen into a BoardView of stones and attributes, which the other methods then query
// without touching the screen again. One traversal, grid by grid and then cell by cell, serves
// reading, comparing and collecting, so lists of cells come out in reading order.
template <typename Visit>
void forEachCell(Visit visit) {
  for (int gridRow = 0; gridRow < 3; ++gridRow) {
    for (int gridColumn = 0; gridColumn < 3; ++gridColumn) {
      for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
          visit(CellPlace{gridRow, gridColumn, row, column});
        }
      }
    }
  }
}

}  // namespace

bool BoardView::operator==(const BoardView& other) const {
  bool same = true;
  forEachCell([&](const CellPlace& place) { same = same && at(place) == other.at(place); });
  return same;
}

int BoardView::stonesIn(int gridRow, int gridColumn) const {
  int stones = 0;
  for (const auto& row : cells[gridRow][gridColumn]) {
    // An unreadable cell, held as -1, adds nothing to the count, just like an empty one.
    for (const CellView& cell : row) stones += cell.stone > 0 ? 1 : 0;
  }
  return stones;
}

std::vector<CellPlace> BoardView::cellsIn(std::uint16_t attribute) const {
  std::vector<CellPlace> found;
  forEachCell([&](const CellPlace& place) {
    if (at(place).attribute == attribute) found.push_back(place);
  });
  return found;
}

std::vector<CellPlace> BoardView::highlighted() const {
  std::vector<CellPlace> found;
  forEachCell([&](const CellPlace& place) {
    const std::uint16_t attribute = at(place).attribute;
    if (attribute == kPlayer1Cursor || attribute == kPlayer2Cursor) found.push_back(place);
  });
  return found;
}

BoardView readBoard(const termconsole::ScreenModel& screen) {
  BoardView board{};
  forEachCell([&](const CellPlace& place) {
    // Broken glyphs are kept as -1 instead of failing the read, so a caller sees which cell is
    // wrong.
    board.cells[place.gridRow][place.gridColumn][place.row][place.column] = {
        stoneShown(screen, place), attributeShown(screen, place)};
  });
  return board;
}

}  // namespace quelmora::testing
