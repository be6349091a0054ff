// Where an arrow key moves the cursor: one cell at a time inside its small grid, and past the
// grid's edge, in free choice only, into the nearer of the next two grids that way that is open,
// on the cell at its near edge. So a crossing passes over one finished grid but never over an open
// one, never leaves the big board, never wraps round and never goes diagonally.
#pragma once

#include <cstdint>
#include <optional>

#include "board_terms.h"

namespace quelmora::rules {

enum class Arrow : std::uint8_t { kUp, kLeft, kRight, kDown };

inline constexpr Arrow kArrows[] = {Arrow::kUp, Arrow::kLeft, Arrow::kRight, Arrow::kDown};

// The highlighted cell, and the small grid it is in.
struct Cursor {
  Grid grid;
  Cell cell;

  constexpr bool operator==(const Cursor& other) const {
    return grid == other.grid && cell == other.cell;
  }
  constexpr bool operator!=(const Cursor& other) const { return !(*this == other); }
};

namespace detail {

struct Step {
  int rows;
  int columns;
};

constexpr Step stepOf(Arrow arrow) {
  switch (arrow) {
    case Arrow::kUp:
      return {-1, 0};
    case Arrow::kLeft:
      return {0, -1};
    case Arrow::kRight:
      return {0, 1};
    case Arrow::kDown:
      return {1, 0};
  }
  return {0, 0};
}

constexpr bool onBoard(int index) {
  return index >= 0 && index <= 2;
}

}  // namespace detail

// The grid a cursor at the edge of grid `from` crosses into with `arrow`, `open` being the open
// grids: the nearer of the next two grids that way that is open; nothing when the big board ends
// first or neither is open.
constexpr std::optional<Grid> crossing(Grid from, Arrow arrow, PlaceSet open) {
  const detail::Step step = detail::stepOf(arrow);
  for (int distance = 1; distance <= 2; ++distance) {
    const int row = from.row() + step.rows * distance;
    const int column = from.column() + step.columns * distance;
    if (!detail::onBoard(row) || !detail::onBoard(column)) return std::nullopt;
    if (holds(open, Grid::at(row, column))) return Grid::at(row, column);
  }
  return std::nullopt;
}

// Where `arrow` takes the cursor `from` in a turn of `turn`, `open` being the open grids: the next
// cell that way in its grid; past the grid's edge, in free choice, the cell at the near edge of the
// grid `crossing` gives, in the same cell row (Left, Right) or column (Up, Down); else `from`.
constexpr Cursor cursorAfter(Cursor from, Arrow arrow, Turn turn, PlaceSet open) {
  const detail::Step step = detail::stepOf(arrow);
  const int row = from.cell.row() + step.rows;
  const int column = from.cell.column() + step.columns;
  if (detail::onBoard(row) && detail::onBoard(column)) return {from.grid, Cell::at(row, column)};
  if (turn == Turn::kBound) return from;
  const std::optional<Grid> into = crossing(from.grid, arrow, open);
  if (!into) return from;
  // Off one edge, on at the opposite one: row -1 is the new grid's row 2, row 3 its row 0.
  return {*into, Cell::at((row + 3) % 3, (column + 3) % 3)};
}

}  // namespace quelmora::rules
