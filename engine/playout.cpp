// The playout on a board of its own that keeps, besides the stones, what the policy asks at every
// move: for each player the open grids where one stone wins a grid, and those whose winning wins
// the game. A move updates them for its grid alone. Moves are drawn from masks of cells, never
// from a list, so that a playout's move costs a few table look-ups.
#include "playout.h"

#include "hand_over.h"

namespace quelmora::engine {
namespace {

// safeCells settles cells by classes of masks, where a cell's bit is also the bit of the grid it
// sends the opponent to.
constexpr bool eachCellSendsToTheGridOfItsNumber() {
  for (int cell = 0; cell < 9; ++cell) {
    if (rules::sentTo(rules::Cell{cell}).index != cell) return false;
  }
  return true;
}
static_assert(eachCellSendsToTheGridOfItsNumber(), "safeCells needs a rewrite for another rule");

class Rollout {
 public:
  explicit Rollout(const Board& board) : side_(board.toMove() - 1), bound_(board.boundGrid()) {
    open_ = board.openGrids();
    for (int player = 0; player < 2; ++player) {
      won_[player] = board.wonGrids(player + 1);
      for (int grid = 0; grid < 9; ++grid) cells_[player][grid] = board.stones(player + 1, grid);
    }
    for (Mask grids = open_; grids != 0; grids = static_cast<Mask>(grids & (grids - 1))) {
      updateGridWins(lowestIndex(grids));
    }
    updateGameGrids();
  }

  Outcome run(Random& random, int& moves) {
    for (;;) {
      const int me = side_;
      const int them = side_ ^ 1;
      const Mask playable = bound_ >= 0 ? bit(bound_) : freeReach(open_);
      // A move that wins the game is always taken.
      if ((gameGrids_[me] & gridWins_[me] & playable) != 0) return winFor(me);
      const Mask danger = static_cast<Mask>(gameGrids_[them] & gridWins_[them]);
      Move move;
      if (danger == 0) {
        // Nowhere can the opponent win at once, and no move of ours makes such a place.
        move = anyMove(playable, random);
      } else {
        Mask safe[9];
        int count = 0;
        for (Mask grids = playable; grids != 0; grids = static_cast<Mask>(grids & (grids - 1))) {
          const int grid = lowestIndex(grids);
          safe[grid] = safeCells(grid, danger);
          count += popCount(safe[grid]);
        }
        // Every move sends the opponent where they win, and they will.
        if (count == 0) return winFor(them);
        move = anyOf(safe, count, playable, random);
      }
      ++moves;
      if (play(move)) return open_ == 0 ? Outcome::kDrawn : winFor(me);
    }
  }

 private:
  static Outcome winFor(int side) {
    return side == 0 ? Outcome::kPlayer1Won : Outcome::kPlayer2Won;
  }

  Mask empty(int grid) const {
    return static_cast<Mask>(~(cells_[0][grid] | cells_[1][grid]) & kAllNine);
  }
  // The cells of `grid` where `side` completes a line.
  Mask winningCells(int side, int grid) const {
    return static_cast<Mask>(completingCells(cells_[side][grid]) & empty(grid));
  }

  void updateGridWins(int grid) {
    for (int side = 0; side < 2; ++side) {
      const Mask others = static_cast<Mask>(gridWins_[side] & ~bit(grid));
      gridWins_[side] =
          winningCells(side, grid) != 0 ? static_cast<Mask>(others | bit(grid)) : others;
    }
  }
  void updateGameGrids() {
    for (int side = 0; side < 2; ++side) {
      gameGrids_[side] = static_cast<Mask>(completingCells(won_[side]) & open_);
    }
  }

  // Plays the move of the player to move; true when the game ends with it.
  bool play(Move move) {
    const int grid = gridOf(move);
    const int cell = cellOf(move);
    Mask& mine = cells_[side_][grid];
    mine = static_cast<Mask>(mine | bit(cell));
    if (hasLine(mine) || empty(grid) == 0) {
      if (hasLine(mine)) {
        won_[side_] = static_cast<Mask>(won_[side_] | bit(grid));
        if (hasLine(won_[side_])) return true;
      }
      open_ = static_cast<Mask>(open_ & ~bit(grid));
      gridWins_[0] = static_cast<Mask>(gridWins_[0] & open_);
      gridWins_[1] = static_cast<Mask>(gridWins_[1] & open_);
      updateGameGrids();
    } else {
      updateGridWins(grid);
    }
    side_ ^= 1;
    const rules::NextTurn next = rules::nextTurn(rules::Cell{cell}, open_);
    bound_ = next.turn == rules::Turn::kBound ? next.grid.index : -1;
    return next.drawn;
  }

  // One of the cells of `cells` (grid by grid, `count` in all, in `grids`) at random.
  static Move anyOf(const Mask* cells, int count, Mask grids, Random& random) {
    int n = static_cast<int>(random.below(static_cast<std::uint32_t>(count)));
    for (;; grids = static_cast<Mask>(grids & (grids - 1))) {
      const int grid = lowestIndex(grids);
      const int here = popCount(cells[grid]);
      if (n < here) return moveAt(grid, nthIndex(cells[grid], n));
      n -= here;
    }
  }

  // A legal move at random, every move as likely.
  Move anyMove(Mask playable, Random& random) const {
    if ((playable & (playable - 1)) == 0) {
      const int grid = lowestIndex(playable);
      const Mask cells = empty(grid);
      return moveAt(grid, nthIndex(cells, static_cast<int>(random.below(
                                              static_cast<std::uint32_t>(popCount(cells))))));
    }
    Mask cells[9];
    int count = 0;
    for (Mask grids = playable; grids != 0; grids = static_cast<Mask>(grids & (grids - 1))) {
      const int grid = lowestIndex(grids);
      cells[grid] = empty(grid);
      count += popCount(cells[grid]);
    }
    return anyOf(cells, count, playable, random);
  }

  // The cells of `grid` after which the opponent, where the move sends them, cannot win the game
  // at once; `danger` holds the grids where they could before the move. Cells and grids share
  // their numbering, so a cell is also the grid it sends the opponent to, and the cells fall into
  // a few classes, each settled for all its cells at once.
  Mask safeCells(int grid, Mask danger) const {
    const int them = side_ ^ 1;
    const Mask here = bit(grid);
    const Mask empty = this->empty(grid);
    const Mask dangerElsewhere = static_cast<Mask>(danger & ~here);
    // Cells after which this grid stays open: not winning it, not filling it.
    const Mask keepOpen =
        (empty & (empty - 1)) != 0 ? static_cast<Mask>(empty & ~winningCells(side_, grid)) : 0;
    const Mask closeIt = static_cast<Mask>(empty & ~keepOpen);
    // The opponent's cells that complete a line here, when winning this grid wins them the game;
    // after our stone on a cell this grid is a danger unless that stone took the only one.
    const Mask theirChances =
        (gameGrids_[them] & here) != 0 ? winningCells(them, grid) : static_cast<Mask>(0);
    const Mask stillSafeHere = theirChances == 0                          ? kAllNine
                               : (theirChances & (theirChances - 1)) == 0 ? theirChances
                                                                          : 0;
    const Mask allOrNone[2] = {0, kAllNine};

    // Staying open: sent to the cell's grid when open (this one included), else free.
    const Mask reach = freeReach(open_);
    const Mask unsafeFree = static_cast<Mask>(allOrNone[(reach & dangerElsewhere) != 0] |
                                              ((reach & here) ? ~stillSafeHere : 0));
    const Mask unsafeOpen = static_cast<Mask>((open_ & ~here & dangerElsewhere) |
                                              (here & ~stillSafeHere) | (~open_ & unsafeFree));
    // Closing it: sent to the cell's grid when still open, else free among the others.
    const Mask openAfter = static_cast<Mask>(open_ & ~here);
    const Mask unsafeClosed =
        static_cast<Mask>((openAfter & dangerElsewhere) |
                          (~openAfter & allOrNone[(freeReach(openAfter) & dangerElsewhere) != 0]));
    return static_cast<Mask>(empty & ~((keepOpen & unsafeOpen) | (closeIt & unsafeClosed)));
  }

  Mask cells_[2][9];
  Mask won_[2];
  Mask open_;
  Mask gridWins_[2] = {};   // open grids where the side completes a line with one stone
  Mask gameGrids_[2] = {};  // open grids whose winning wins the side the game
  int side_;                // 0 for player 1
  int bound_;               // -1 for free choice
};

}  // namespace

bool winsGame(const Board& board, Move move) {
  const int me = board.toMove();
  const int grid = gridOf(move);
  const Mask gameGrids = static_cast<Mask>(completingCells(board.wonGrids(me)) & board.openGrids());
  return (gameGrids & bit(grid)) != 0 &&
         (completingCells(board.stones(me, grid)) & board.empty(grid) & bit(cellOf(move))) != 0;
}

Outcome playOut(const Board& board, Random& random, int* moves) {
  int made = 0;
  const Outcome outcome = Rollout(board).run(random, made);
  if (moves != nullptr) *moves = made;
  return outcome;
}

}  // namespace quelmora::engine
