// Where the next turn starts after a stone: in the grid its cell names while that grid is open;
// else in free choice, from the first open grid in reading order; else, with no grid open, nowhere:
// the game is drawn. The cursor starts on the centre cell.
#pragma once

#include <optional>

#include "board_terms.h"

namespace quelmora::rules {

// The cell every turn's cursor starts on, in the grid where the turn starts.
inline constexpr Cell kStartCell = Cell::at(1, 1);

// The grid a stone on `played` sends the next player to: the one whose place on the big board is
// the cell's place in its grid.
constexpr Grid sentTo(Cell played) {
  return Grid{played.index};
}

// The first grid of `open` in reading order; nothing when `open` is empty.
constexpr std::optional<Grid> firstOpen(PlaceSet open) {
  for (int index = 0; index < 9; ++index) {
    if (holds(open, Grid{index})) return Grid{index};
  }
  return std::nullopt;
}

struct NextTurn {
  bool drawn = false;  // no grid is open: the game ends in a draw, and no turn follows
  Turn turn = Turn::kFree;
  Grid grid;  // the grid the turn is bound to, or where its free cursor starts
};

// The turn after a stone on `played` that neither won the game nor ended it otherwise, `open`
// being the open grids once the stone has been counted.
constexpr NextTurn nextTurn(Cell played, PlaceSet open) {
  const Grid target = sentTo(played);
  if (holds(open, target)) return {false, Turn::kBound, target};
  if (const std::optional<Grid> first = firstOpen(open)) return {false, Turn::kFree, *first};
  return {true, Turn::kFree, target};
}

}  // namespace quelmora::rules
