// A position of the game as a value, the record's every field in the rules' terms, and the two
// things play does to it: the cursor moved by an arrow key, and a stone played on the cursor's cell
// with all that follows (a grid won or filled, the game won, the next turn or a draw).
#pragma once

#include <array>
#include <cstdint>

#include "board_terms.h"
#include "cursor_moves.h"
#include "hand_over.h"
#include "lines_of_three.h"

namespace quelmora::rules {

// What has become of a small grid, by the save file's numbers.
enum class GridState : std::uint8_t { kOpen = 0, kWonByOne = 1, kWonByTwo = 2, kFull = 3 };

constexpr GridState wonBy(Player player) {
  return player == Player::kOne ? GridState::kWonByOne : GridState::kWonByTwo;
}

// A position: a new game unless changed.
struct Position {
  Cursor cursor = {Grid::at(1, 1), kStartCell};
  Turn turn = Turn::kFree;
  Player toMove = Player::kOne;
  std::array<std::array<Player, 9>, 9> stones{};  // [grid][cell]
  // [grid][cell]: the winner on the three cells of the line that won a grid, the line reported.
  std::array<std::array<Player, 9>, 9> marks{};
  std::array<GridState, 9> grids{};
  std::array<int, 9> stoneCounts{};  // the stones each grid has been given

  Player stoneAt(Cursor place) const { return stones[at(place.grid)][at(place.cell)]; }
  // The cells of `grid` that hold `player`'s stones.
  PlaceSet stonesOf(Player player, Grid grid) const;
  // The cells of `grid` that are marked for `player`.
  PlaceSet marksOf(Player player, Grid grid) const;
  // The grids in `state`.
  PlaceSet gridsIn(GridState state) const;
  PlaceSet openGrids() const { return gridsIn(GridState::kOpen); }

 private:
  template <typename Of>
  static std::size_t at(Place<Of> place) {
    return static_cast<std::size_t>(place.index);
  }
};

// Where `arrow` takes the position's cursor (cursor_moves.h).
Cursor cursorAfter(const Position& position, Arrow arrow);

enum class Ending : std::uint8_t { kNone, kWon, kDrawn };

struct Played {
  LineKind gridLine = LineKind::kNone;  // the line that won the stone's grid, when it did
  Ending ending = Ending::kNone;
};

// Plays a stone of the player to move on the cursor's cell, which must be empty, in a game that
// goes on: counts it, and fills its grid at the ninth stone; a line through it wins the grid (the
// line reported is marked) and perhaps the game; else the other player moves where nextTurn says,
// from the start cell. A game that ends leaves the cursor and the turn as they were.
Played play(Position& position);

}  // namespace quelmora::rules
