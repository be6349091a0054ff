// The terms the rules are written in: the players, a place in a 3 x 3 array (a cell of a small
// grid, or a small grid of the big board), sets of such places, and whether a turn is bound to one
// grid. Every rule of the game is written in them (lines_of_three.h, cursor_moves.h, hand_over.h,
// free_choice.h, position.h, reachability.h).
#pragma once

#include <cstdint>

namespace quelmora::rules {

// The players by the numbers the save file gives them; kNobody on an empty or unmarked cell.
enum class Player : std::uint8_t { kNobody = 0, kOne = 1, kTwo = 2 };

constexpr Player opponentOf(Player player) {
  return player == Player::kOne ? Player::kTwo : Player::kOne;
}

// A place in a 3 x 3 array by its number in reading order, 3 * row + column (0 to 8). `Of` tells
// the two arrays apart, so that a cell is never taken for a grid by mistake.
template <typename Of>
struct Place {
  int index = 0;

  static constexpr Place at(int row, int column) { return Place{3 * row + column}; }
  constexpr int row() const { return index / 3; }
  constexpr int column() const { return index % 3; }
  constexpr bool operator==(Place other) const { return index == other.index; }
  constexpr bool operator!=(Place other) const { return index != other.index; }
};

struct OnTheBigBoard;
struct InASmallGrid;
using Grid = Place<OnTheBigBoard>;  // a small grid, by its place on the big board
using Cell = Place<InASmallGrid>;   // a cell, by its place in its small grid

constexpr int kCellsInAGrid = 9;

// A set of places of one 3 x 3 array: bit `index` for each place in it.
using PlaceSet = std::uint16_t;

constexpr PlaceSet kNoPlaces = 0;
constexpr PlaceSet kEveryPlace = 0x1FF;

template <typename Of>
constexpr PlaceSet setOf(Place<Of> place) {
  return static_cast<PlaceSet>(1u << place.index);
}

template <typename Of>
constexpr bool holds(PlaceSet set, Place<Of> place) {
  return (set & setOf(place)) != 0;
}

constexpr int countOf(PlaceSet set) {
  int count = 0;
  for (; set != 0; set = static_cast<PlaceSet>(set & (set - 1))) ++count;
  return count;
}

// Whether a turn's player must play in the grid the last stone named (the save file's `limit` 1)
// or may choose among the grids the cursor can reach (0).
enum class Turn : std::uint8_t { kFree = 0, kBound = 1 };

}  // namespace quelmora::rules
