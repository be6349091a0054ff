// Moves on the bit-mask board, by the game's rules.
#include "board.h"

#include <algorithm>

namespace quelmora::engine {

Board Board::fromStones(const std::array<std::uint8_t, kCells>& stones, int toMove, int boundGrid) {
  Board board;
  for (int move = 0; move < kCells; ++move) {
    const int stone = stones[static_cast<std::size_t>(move)];
    // Any value but 1 or 2 leaves the cell empty.
    if (stone == 1 || stone == 2) {
      Mask& cells = board.cells_[stone - 1][gridOf(static_cast<Move>(move))];
      cells = static_cast<Mask>(cells | bit(cellOf(static_cast<Move>(move))));
    }
  }
  for (int grid = 0; grid < 9; ++grid) {
    for (int player = 0; player < 2; ++player) {
      if (hasLine(board.cells_[player][grid])) {
        board.won_[player] = static_cast<Mask>(board.won_[player] | bit(grid));
      }
    }
    // A won grid is not marked full even when its nine cells are taken, as in play, which tests
    // for a line first.
    if ((board.won_[0] | board.won_[1]) & bit(grid)) continue;
    if (board.empty(grid) == 0) board.full_ = static_cast<Mask>(board.full_ | bit(grid));
  }
  board.side_ = static_cast<std::int8_t>(toMove == 2 ? 1 : 0);
  board.bound_ = static_cast<std::int8_t>(boundGrid);
  // Lines are tested before the draw, since the last open grid may be the one that wins the game.
  if (hasLine(board.won_[0])) {
    board.outcome_ = Outcome::kPlayer1Won;
  } else if (hasLine(board.won_[1])) {
    board.outcome_ = Outcome::kPlayer2Won;
  } else if (board.openGrids() == 0) {
    board.outcome_ = Outcome::kDrawn;
  }
  return board;
}

void Board::legalMoves(MoveList& list) const {
  list.count = 0;
  if (over()) return;
  // Nine moves written for each grid, as many kept as it has empty cells: no branch per cell.
  for (Mask grids = playableGrids(); grids != 0; grids = static_cast<Mask>(grids & (grids - 1))) {
    const int grid = lowestIndex(grids);
    const Mask cells = empty(grid);
    const std::array<std::uint8_t, 9>& indices = indicesOf(cells);
    Move* out = list.moves.data() + list.count;
    // Indices past the count are 0. With cells 3 and 7 empty in grid 4 this writes 39, 43 and
    // seven times 36; count grows by 2, so the next grid overwrites the padding or it stays beyond
    // end().
    for (std::size_t i = 0; i < 9; ++i) out[i] = static_cast<Move>(indices[i] + 9 * grid);
    list.count += popCount(cells);
  }
}

bool Board::operator==(const Board& other) const {
  // Compares both players' nine masks as one run of 18. The same stones with another side to move
  // or bound grid are a different position, which Search::nodeFor relies on to find a board in its
  // tree.
  return std::equal(&cells_[0][0], &cells_[0][0] + 18, &other.cells_[0][0]) &&
         won_[0] == other.won_[0] && won_[1] == other.won_[1] && full_ == other.full_ &&
         side_ == other.side_ && bound_ == other.bound_ && outcome_ == other.outcome_;
}

}  // namespace quelmora::engine
