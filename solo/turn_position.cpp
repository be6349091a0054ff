// From the game's record to the engine's numbering.
#include "turn_position.h"

#include <array>

namespace quelmora::solo {

// `place` must be 0 to 80. Place 47 is grid 5, cell 2, read from board[1][2][0][2].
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
  // With limit 1 and state (1, 2) the move is bound to grid 5; otherwise -1 stands for no binding.
  const int bound = record.limit == 1 ? 3 * record.state.X + record.state.Y : -1;
  return engine::Board::fromStones(stones, record.side, bound);
}

std::uint64_t positionSeed(const engine::Board& board) {
  // FNV-1a over the stones, the mover and the binding.
  std::uint64_t seed = 0xCBF29CE484222325;
  // Takes the low 16 bits, low byte first by shifting, so the machine's byte order does not
  // matter.
  const auto mix = [&seed](unsigned value) {
    for (int byte = 0; byte < 2; ++byte) {
      seed ^= (value >> (8 * byte)) & 0xFF;
      seed *= 0x100000001B3;
    }
  };
  for (int player = 1; player <= 2; ++player) {
    for (int grid = 0; grid < 9; ++grid) mix(board.stones(player, grid));
  }
  mix(static_cast<unsigned>(board.toMove()));
  // Adding 1 turns -1, no binding, into 0 and the grids into 1 to 9.
  mix(static_cast<unsigned>(board.boundGrid() + 1));
  return seed;
}

// Reverses the split in stoneAt: grid (1, 2) and cell (0, 2) give 9 * 5 + 2 = 47.
int cursorOf(const saved_game::Record& record) {
  return 9 * (3 * record.state.X + record.state.Y) + 3 * record.lPos.X + record.lPos.Y;
}

}  // namespace quelmora::solo
