// From the game's record to the engine's numbering.
#include "turn_position.h"

#include <array>

namespace quelmora::solo {

int stoneAt(const saved_game::Record& record, int place) {
  const int grid = place / 9;
  const int cell = place % 9;
  return record.board[grid / 3][grid % 3][cell / 3][cell % 3];
}

engine::Board boardOf(const saved_game::Record& record) {
  std::array<std::uint8_t, engine::kCells> stones{};
  for (int place = 0; place < engine::kCells; ++place) {
    stones[static_cast<std::size_t>(place)] = static_cast<std::uint8_t>(stoneAt(record, place));
  }
  const int bound = record.limit == 1 ? 3 * record.state.X + record.state.Y : -1;
  return engine::Board::fromStones(stones, record.side, bound);
}

int cursorOf(const saved_game::Record& record) {
  return 9 * (3 * record.state.X + record.state.Y) + 3 * record.lPos.X + record.lPos.Y;
}

}  // namespace quelmora::solo
