// How the game's cursor moves under the arrow keys, as a player learns it: inside a small grid one
// cell at a time; past the grid's edge, in free choice only, into the nearer of the next two grids
// that way that is open, on the cell at its near edge. The computer plans its way to a cell by it,
// one key at a time, and takes where it sees the cursor go over what it expected, so that the
// game's own steering has the last word.
//
// Places are cells numbered as the engine numbers its moves: 9 * grid + cell.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "line_tables.h"

namespace quelmora::solo {

enum class Arrow : std::uint8_t { kUp, kLeft, kRight, kDown };

class CursorSteering {
 public:
  // A new turn: the open grids, and whether the cursor may leave its grid.
  void newTurn(engine::Mask openGrids, bool free);

  // Where `arrow` is expected to take the cursor from `from`: what was seen, else the rule above.
  int expected(int from, Arrow arrow) const;
  // Where `arrow` took the cursor from `from` this turn.
  void saw(int from, Arrow arrow, int to);

  // The first key of a shortest way from `from` to a place where `goal` holds (`from` itself
  // excluded), or nothing when no way is known.
  std::optional<Arrow> towards(int from, const std::array<bool, 81>& goal) const;

 private:
  engine::Mask open_ = 0;
  bool free_ = false;
  // Where each arrow was seen to go from each place this turn, -1 where not seen.
  std::array<std::array<std::int8_t, 4>, 81> seen_{};
};

}  // namespace quelmora::solo
