// The grids a player in free choice can choose among: those the cursor reaches from the first open
// grid by the arrow keys' crossings (cursor_moves.h). A table over every set of open grids, made
// at compile time from the crossings themselves, so that the engine's search looks it up.
#pragma once

#include <array>
#include <optional>

#include "board_terms.h"
#include "cursor_moves.h"
#include "hand_over.h"

namespace quelmora::rules {
namespace detail {

// Inside a grid the cursor reaches every cell, so it can cross every way the grid allows: the
// grids reached are those linked to the first open one by crossings.
constexpr PlaceSet reachOf(PlaceSet open) {
  const std::optional<Grid> first = firstOpen(open);
  if (!first) return kNoPlaces;
  PlaceSet reached = setOf(*first);
  Grid queue[9] = {};
  int head = 0;
  int tail = 0;
  queue[tail++] = *first;
  while (head < tail) {
    const Grid from = queue[head++];
    for (Arrow arrow : kArrows) {
      const std::optional<Grid> into = crossing(from, arrow, open);
      if (!into || holds(reached, *into)) continue;
      reached = static_cast<PlaceSet>(reached | setOf(*into));
      queue[tail++] = *into;
    }
  }
  return reached;
}

constexpr std::array<PlaceSet, 512> makeFreeReach() {
  std::array<PlaceSet, 512> table{};
  for (int open = 0; open < 512; ++open) {
    table[static_cast<std::size_t>(open)] = reachOf(static_cast<PlaceSet>(open));
  }
  return table;
}

}  // namespace detail

inline constexpr std::array<PlaceSet, 512> kFreeReach = detail::makeFreeReach();

// The grids a turn in free choice can play in, `open` being the open grids (none when none is).
constexpr PlaceSet freeReach(PlaceSet open) {
  return kFreeReach[open];
}

}  // namespace quelmora::rules
