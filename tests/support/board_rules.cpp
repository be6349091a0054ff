// Small-grid outcomes and big-board lines, read from a board on screen.
#include "board_rules.h"

#include <vector>

namespace quelmora::testing {
namespace {

// The eight lines of a 3 x 3 array, as (row, column) triples.
constexpr int kLines[8][3][2] = {
    {{0, 0}, {0, 1}, {0, 2}}, {{1, 0}, {1, 1}, {1, 2}}, {{2, 0}, {2, 1}, {2, 2}},
    {{0, 0}, {1, 0}, {2, 0}}, {{0, 1}, {1, 1}, {2, 1}}, {{0, 2}, {1, 2}, {2, 2}},
    {{0, 0}, {1, 1}, {2, 2}}, {{0, 2}, {1, 1}, {2, 0}},
};

// Looks up each of the three cells in the line, in any order. Only row and column are compared, so
// the caller must first ensure that the cells are distinct and share a grid; otherwise one cell
// given three times would match.
bool sameCells(const int (&line)[3][2], const CellPlace& a, const CellPlace& b,
               const CellPlace& c) {
  const CellPlace* cells[3] = {&a, &b, &c};
  for (const CellPlace* cell : cells) {
    bool found = false;
    for (const auto& member : line) {
      found = found || (cell->row == member[0] && cell->column == member[1]);
    }
    if (!found) return false;
  }
  return true;
}

}  // namespace

bool formLine(const CellPlace& a, const CellPlace& b, const CellPlace& c) {
  if (a.gridRow != b.gridRow || a.gridRow != c.gridRow || a.gridColumn != b.gridColumn ||
      a.gridColumn != c.gridColumn || a == b || a == c || b == c) {
    return false;
  }
  for (const auto& line : kLines) {
    if (sameCells(line, a, b, c)) return true;
  }
  return false;
}

// Collects the cells in a winning colour and judges the grid by them. With none, nine stones mean
// full (3) and fewer mean open (0); two or four coloured cells, or three out of line, give -1.
int gridOutcome(const BoardView& board, int gridRow, int gridColumn) {
  std::vector<CellPlace> coloured;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const std::uint16_t attribute = board.cells[gridRow][gridColumn][row][column].attribute;
      if (attribute == kGreenAttribute || attribute == kRedAttribute) {
        coloured.push_back({gridRow, gridColumn, row, column});
      }
    }
  }
  if (coloured.empty()) return board.stonesIn(gridRow, gridColumn) == 9 ? 3 : 0;
  if (coloured.size() != 3 || !formLine(coloured[0], coloured[1], coloured[2])) return -1;
  const std::uint16_t colour = board.at(coloured[0]).attribute;
  const int player = colour == kGreenAttribute ? 1 : 2;
  // The first cell's colour names the winner, and all three must agree with it in colour and in
  // stone: a green line containing a × gives -1.
  for (const CellPlace& place : coloured) {
    if (board.at(place).attribute != colour || board.at(place).stone != player) return -1;
  }
  return player;
}

GridOutcomes gridOutcomes(const BoardView& board) {
  GridOutcomes outcomes{};
  for (int gridRow = 0; gridRow < 3; ++gridRow) {
    for (int gridColumn = 0; gridColumn < 3; ++gridColumn) {
      outcomes.grid[gridRow][gridColumn] = gridOutcome(board, gridRow, gridColumn);
    }
  }
  return outcomes;
}

// Runs the same eight lines over grids instead of cells. With 2 in grids (1,0), (1,1) and (1,2),
// the middle row is a line for player 2, while a 0, 3 or -1 in a line breaks it for either player.
bool wonLineOnBigBoard(const GridOutcomes& outcomes, int player) {
  for (const auto& line : kLines) {
    bool won = true;
    for (const auto& grid : line) won = won && outcomes.grid[grid[0]][grid[1]] == player;
    if (won) return true;
  }
  return false;
}

}  // namespace quelmora::testing
