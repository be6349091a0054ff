// The walk's next arrow from what the cursor did.
#include "cursor_walk.h"

#include <array>

#include "turn_position.h"

namespace quelmora::solo {

void CursorWalk::begin(const engine::Board& board) {
  steering_.newTurn(board.openGrids(), board.boundGrid() < 0);
  target_ = 0;
  lastFrom_ = -1;
  keys_ = 0;
}

void CursorWalk::pressed(int from, Arrow arrow) {
  lastFrom_ = from;
  lastArrow_ = arrow;
  ++keys_;
}

std::optional<Arrow> CursorWalk::next(const saved_game::Record& turn, bool anyEmptyCell) {
  const int at = cursorOf(turn);
  // The last arrow's effect shows only now, in the turn's cursor. One that left it in place is
  // recorded too, so the search stops counting on it.
  if (lastFrom_ >= 0) steering_.saw(lastFrom_, lastArrow_, at);
  lastFrom_ = -1;
  if (at == target_) return std::nullopt;

  std::array<bool, 81> goal{};
  if (keys_ < kMostKeysPerWalk) {
    goal[target_] = true;
    if (const std::optional<Arrow> arrow = steering_.towards(at, goal)) return arrow;
  }
  // Reached after 60 arrows or with no known way to the target. A cursor already on an empty cell
  // stops there, so an empty result does not prove the target was reached.
  if (!anyEmptyCell || stoneAt(turn, at) == 0) return std::nullopt;
  for (std::size_t i = 0; i < goal.size(); ++i) goal[i] = stoneAt(turn, static_cast<int>(i)) == 0;
  return steering_.towards(at, goal);
}

}  // namespace quelmora::solo
