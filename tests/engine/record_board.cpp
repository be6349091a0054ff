// The record's stones, player to move and binding, as fromStones takes them.
#include "record_board.h"

#include <array>

namespace quelmora::testing {

engine::Board boardOf(const SaveRecord& record) {
  std::array<std::uint8_t, engine::kCells> stones{};
  for (int i = 0; i < engine::kCells; ++i) {
    stones[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((&record.board[0][0][0][0])[i]);
  }
  const int bound = record.limit == 1 ? 3 * record.gridRow + record.gridColumn : -1;
  return engine::Board::fromStones(stones, record.side, bound);
}

}  // namespace quelmora::testing
