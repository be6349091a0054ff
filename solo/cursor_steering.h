// How the game's cursor moves under the arrow keys, as a player learns it: by the game's own rule
// (cursorAfter of the rules room) until the cursor is seen to go elsewhere, when what was seen
// counts, so that the game's steering has the last word. The computer plans its way to a cell by
// it, one key at a time.
//
// Places are cells numbered as the engine numbers its moves: 9 * grid + cell.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "board_terms.h"
#include "cursor_moves.h"

namespace quelmora::solo {

using Arrow = rules::Arrow;

class CursorSteering {
 public:
  // A new turn: the open grids, and whether the cursor may leave its grid.
  void newTurn(rules::PlaceSet openGrids, bool free);

  // Where `arrow` is expected to take the cursor from `from`: what was seen, else the rule.
  int expected(int from, Arrow arrow) const;
  // Where `arrow` took the cursor from `from` this turn.
  void saw(int from, Arrow arrow, int to);

  // The first key of a shortest way from `from` to a place where `goal` holds (`from` itself
  // excluded), or nothing when no way is known.
  std::optional<Arrow> towards(int from, const std::array<bool, 81>& goal) const;

 private:
  rules::PlaceSet open_ = rules::kNoPlaces;
  rules::Turn turn_ = rules::Turn::kBound;
  // Where each arrow was seen to go from each place this turn, -1 where not seen.
  std::array<std::array<std::int8_t, 4>, 81> seen_{};
};

}  // namespace quelmora::solo
