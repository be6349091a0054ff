// The cursor's moves and a breadth-first search over the 81 places.
#include "cursor_steering.h"

namespace quelmora::solo {
namespace {

constexpr Arrow kArrows[] = {Arrow::kUp, Arrow::kLeft, Arrow::kRight, Arrow::kDown};

struct Step {
  int rows;
  int columns;
};

Step stepOf(Arrow arrow) {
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

bool onBoard(int index) {
  return index >= 0 && index <= 2;
}

}  // namespace

void CursorSteering::newTurn(engine::Mask openGrids, bool free) {
  open_ = openGrids;
  free_ = free;
  for (auto& place : seen_) place.fill(-1);
}

void CursorSteering::saw(int from, Arrow arrow, int to) {
  seen_[static_cast<std::size_t>(from)][static_cast<std::size_t>(arrow)] =
      static_cast<std::int8_t>(to);
}

int CursorSteering::expected(int from, Arrow arrow) const {
  const int seen = seen_[static_cast<std::size_t>(from)][static_cast<std::size_t>(arrow)];
  if (seen >= 0) return seen;
  const Step step = stepOf(arrow);
  const int grid = from / 9;
  int row = from % 9 / 3 + step.rows;
  int column = from % 3 + step.columns;
  if (onBoard(row) && onBoard(column)) return 9 * grid + 3 * row + column;
  if (!free_) return from;
  for (int distance = 1; distance <= 2; ++distance) {
    const int gridRow = grid / 3 + step.rows * distance;
    const int gridColumn = grid % 3 + step.columns * distance;
    if (!onBoard(gridRow) || !onBoard(gridColumn)) return from;
    if ((open_ & engine::bit(3 * gridRow + gridColumn)) == 0) continue;
    if (step.rows != 0) row = step.rows > 0 ? 0 : 2;
    if (step.columns != 0) column = step.columns > 0 ? 0 : 2;
    return 9 * (3 * gridRow + gridColumn) + 3 * row + column;
  }
  return from;
}

std::optional<Arrow> CursorSteering::towards(int from, const std::array<bool, 81>& goal) const {
  // For each place reached, the arrow that left `from` on the way there.
  std::array<std::optional<Arrow>, 81> firstKey{};
  std::array<bool, 81> reached{};
  std::array<int, 81> queue{};
  int head = 0;
  int tail = 0;
  reached[static_cast<std::size_t>(from)] = true;
  queue[static_cast<std::size_t>(tail++)] = from;
  while (head < tail) {
    const int at = queue[static_cast<std::size_t>(head++)];
    for (Arrow arrow : kArrows) {
      const auto next = static_cast<std::size_t>(expected(at, arrow));
      if (reached[next]) continue;
      reached[next] = true;
      firstKey[next] = at == from ? arrow : firstKey[static_cast<std::size_t>(at)];
      if (goal[next]) return firstKey[next];
      queue[static_cast<std::size_t>(tail++)] = static_cast<int>(next);
    }
  }
  return std::nullopt;
}

}  // namespace quelmora::solo
