// The cursor's moves and a breadth-first search over the 81 places.
#include "cursor_steering.h"

namespace quelmora::solo {

// Must run before expected(): seen_ starts as zeros, which would read as every arrow having led to
// place 0. Sightings last one turn, since the open grids and the binding that steer an arrow may
// change.
void CursorSteering::newTurn(rules::PlaceSet openGrids, bool free) {
  open_ = openGrids;
  turn_ = free ? rules::Turn::kFree : rules::Turn::kBound;
  for (auto& place : seen_) place.fill(-1);
}

void CursorSteering::saw(int from, Arrow arrow, int to) {
  seen_[static_cast<std::size_t>(from)][static_cast<std::size_t>(arrow)] =
      static_cast<std::int8_t>(to);
}

int CursorSteering::expected(int from, Arrow arrow) const {
  const int seen = seen_[static_cast<std::size_t>(from)][static_cast<std::size_t>(arrow)];
  if (seen >= 0) return seen;
  const rules::Cursor to =
      rules::cursorAfter({rules::Grid{from / 9}, rules::Cell{from % 9}}, arrow, turn_, open_);
  return 9 * to.grid.index + to.cell.index;
}

std::optional<Arrow> CursorSteering::towards(int from, const std::array<bool, 81>& goal) const {
  // For each place reached, the arrow that left `from` on the way there.
  std::array<std::optional<Arrow>, 81> firstKey{};
  std::array<bool, 81> reached{};
  std::array<int, 81> queue{};
  int head = 0;
  int tail = 0;
  // Marking the start keeps `from` from being returned as a goal, and drops arrows that leave the
  // cursor in place.
  reached[static_cast<std::size_t>(from)] = true;
  queue[static_cast<std::size_t>(tail++)] = from;
  while (head < tail) {
    const int at = queue[static_cast<std::size_t>(head++)];
    for (Arrow arrow : rules::kArrows) {
      const auto next = static_cast<std::size_t>(expected(at, arrow));
      if (reached[next]) continue;
      reached[next] = true;
      // A farther place inherits its predecessor's key: if right leads from `from` to A and down
      // from A to B, B's key is right.
      firstKey[next] = at == from ? arrow : firstKey[static_cast<std::size_t>(at)];
      if (goal[next]) return firstKey[next];
      // A place is queued at most once, so 81 slots are enough.
      queue[static_cast<std::size_t>(tail++)] = static_cast<int>(next);
    }
  }
  return std::nullopt;
}

}  // namespace quelmora::solo
