// Which stone was played last, as far as a loaded record tells. The record keeps no move order,
// but the turn it holds was sent by the last stone: to its cell's grid when that grid is open, or
// to free choice when it is finished. A stone of the last mover fits when its cell names the
// turn's grid that way, its own grid can have been open before it (won by that very stone, or
// full with it, or open still), and a stone of the player to move can have sent the last mover
// there (or none was played yet). When exactly one stone fits, it is the last.
#pragma once

#include "saved_game.h"

namespace quelmora::solo {

struct LastStone {
  enum class Known { kNoStone, kAt, kUnknown };
  Known known = Known::kNoStone;
  int place = -1;  // with kAt: 9 * grid + cell

  bool operator==(const LastStone& other) const {
    return known == other.known && place == other.place;
  }
};

// `record`'s last stone: kNoStone when the player who moved last has none on the board.
LastStone lastStoneOf(const saved_game::Record& record);

}  // namespace quelmora::solo
