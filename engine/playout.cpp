// The playout policy, on masks: the grids where a player wins the game by winning them, the cells
// that win a grid, and where each move sends the opponent.
#include "playout.h"

namespace quelmora::engine {
namespace {

// The cells of `grid` where `player` completes a line.
Mask gridWinningCells(const Board& board, int player, int grid) {
  return static_cast<Mask>(completingCells(board.stones(player, grid)) & board.empty(grid));
}

// The open grids that win the game for `player` when won.
Mask gameWinningGrids(const Board& board, int player) {
  return static_cast<Mask>(completingCells(board.wonGrids(player)) & board.openGrids());
}

// The open grids where `player`, sent there or free to go there, wins the game with one stone.
Mask gridsWonGameIn(const Board& board, int player) {
  Mask danger = 0;
  for (Mask grids = gameWinningGrids(board, player); grids != 0;
       grids = static_cast<Mask>(grids & (grids - 1))) {
    const int grid = lowestIndex(grids);
    if (gridWinningCells(board, player, grid) != 0) danger = static_cast<Mask>(danger | bit(grid));
  }
  return danger;
}

// Into `safe` the moves after which the opponent cannot win at once, into `all` every move.
void sortMoves(const Board& board, MoveList& safe, MoveList& all) {
  const int me = board.toMove();
  const int them = 3 - me;
  const Mask open = board.openGrids();
  const Mask theirGameGrids = gameWinningGrids(board, them);
  const Mask danger = gridsWonGameIn(board, them);
  for (Mask grids = board.playableGrids(); grids != 0;
       grids = static_cast<Mask>(grids & (grids - 1))) {
    const int grid = lowestIndex(grids);
    const Mask empty = board.empty(grid);
    const Mask winning = gridWinningCells(board, me, grid);
    const Mask theirCompleting = completingCells(board.stones(them, grid));
    const Mask dangerElsewhere = static_cast<Mask>(danger & ~bit(grid));
    const bool gameGridForThem = (theirGameGrids & bit(grid)) != 0;
    for (Mask cells = empty; cells != 0; cells = static_cast<Mask>(cells & (cells - 1))) {
      const int cell = lowestIndex(cells);
      const Move move = moveAt(grid, cell);
      all.add(move);
      // This grid after the move: finished when the move wins it or fills it; a danger when the
      // opponent still completes a line in it there.
      const Mask emptyAfter = static_cast<Mask>(empty & ~bit(cell));
      const bool openAfter = (winning & bit(cell)) == 0 && emptyAfter != 0;
      const Mask openGridsAfter = openAfter ? open : static_cast<Mask>(open & ~bit(grid));
      Mask dangerAfter = dangerElsewhere;
      if (openAfter && gameGridForThem && (theirCompleting & emptyAfter) != 0) {
        dangerAfter = static_cast<Mask>(dangerAfter | bit(grid));
      }
      // Sent to the cell's grid when it is open, free to go wherever the cursor reaches if not.
      const Mask sentTo = (openGridsAfter & bit(cell)) ? bit(cell) : freeReach(openGridsAfter);
      if ((sentTo & dangerAfter) == 0) safe.add(move);
    }
  }
}

Move anyOf(const MoveList& list, Random& random) {
  return list.moves[random.below(static_cast<std::uint32_t>(list.count))];
}

}  // namespace

bool winsGame(const Board& board, Move move) {
  const int me = board.toMove();
  const int grid = gridOf(move);
  return (gameWinningGrids(board, me) & bit(grid)) != 0 &&
         (gridWinningCells(board, me, grid) & bit(cellOf(move))) != 0;
}

Move playoutMove(const Board& board, Random& random) {
  const int me = board.toMove();
  const Mask chances = static_cast<Mask>(gameWinningGrids(board, me) & board.playableGrids());
  for (Mask grids = chances; grids != 0; grids = static_cast<Mask>(grids & (grids - 1))) {
    const int grid = lowestIndex(grids);
    const Mask cells = gridWinningCells(board, me, grid);
    if (cells != 0) return moveAt(grid, lowestIndex(cells));
  }
  MoveList safe;
  MoveList all;
  if (gridsWonGameIn(board, 3 - me) == 0) {
    // Nowhere can the opponent win at once, and no move of ours makes such a place.
    board.legalMoves(all);
    return anyOf(all, random);
  }
  sortMoves(board, safe, all);
  return anyOf(safe.count > 0 ? safe : all, random);
}

Outcome playOut(Board board, Random& random) {
  while (!board.over()) board.play(playoutMove(board, random));
  return board.outcome();
}

}  // namespace quelmora::engine
