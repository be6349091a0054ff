// The position as the search sees it: for each player and small grid a 9-bit mask of stones, the
// grids each player has won and those full without a line, the player to move and the grid the
// move is bound to. Playing a move and listing the legal ones allocate nothing.
//
// Grids and cells are numbered in reading order, 3 * row + column; a move is 9 * grid + cell.
#pragma once

#include <array>
#include <cstdint>

#include "hand_over.h"
#include "line_tables.h"

namespace quelmora::engine {

using Move = std::uint8_t;

constexpr int kCells = 81;

constexpr Move moveAt(int grid, int cell) {
  return static_cast<Move>(9 * grid + cell);
}
constexpr int gridOf(Move move) {
  return move / 9;
}
constexpr int cellOf(Move move) {
  return move % 9;
}

enum class Outcome : std::uint8_t { kOngoing, kPlayer1Won, kPlayer2Won, kDrawn };

struct MoveList {
  std::array<Move, kCells> moves;
  int count = 0;

  void add(Move move) { moves[static_cast<std::size_t>(count++)] = move; }
  const Move* begin() const { return moves.data(); }
  const Move* end() const { return moves.data() + count; }
};

class Board {
 public:
  // A new game: player 1 to move, free to choose.
  Board() = default;

  // A position from its stones (81 values in move order: 0 empty, 1 or 2 a player's), the player
  // to move (1 or 2) and the grid the move is bound to, or -1 for free choice. What the stones
  // make of each grid follows from them: won by the player with a line, full with nine and none.
  static Board fromStones(const std::array<std::uint8_t, kCells>& stones, int toMove,
                          int boundGrid);

  // 1 or 2.
  int toMove() const { return side_ + 1; }
  Outcome outcome() const { return outcome_; }
  bool over() const { return outcome_ != Outcome::kOngoing; }
  // The grid the move is bound to, or -1 in free choice.
  int boundGrid() const { return bound_; }

  Mask stones(int player, int grid) const { return cells_[player - 1][grid]; }
  Mask empty(int grid) const {
    return static_cast<Mask>(~(cells_[0][grid] | cells_[1][grid]) & kAllNine);
  }
  Mask wonGrids(int player) const { return won_[player - 1]; }
  Mask fullGrids() const { return full_; }
  Mask openGrids() const { return static_cast<Mask>(~(won_[0] | won_[1] | full_) & kAllNine); }
  // The grids the player to move may play in: the bound one, or those a free cursor reaches.
  Mask playableGrids() const { return bound_ >= 0 ? bit(bound_) : freeReach(openGrids()); }

  void legalMoves(MoveList& list) const;
  // Plays a legal move of the player to move; the game must not be over. Inline, since playouts
  // spend much of their time here.
  void play(Move move);

  bool operator==(const Board& other) const;
  bool operator!=(const Board& other) const { return !(*this == other); }

 private:
  Mask cells_[2][9] = {};
  Mask won_[2] = {};
  Mask full_ = 0;
  std::int8_t side_ = 0;    // 0 for player 1, 1 for player 2
  std::int8_t bound_ = -1;  // the grid the move is bound to, -1 for free choice
  Outcome outcome_ = Outcome::kOngoing;
};

inline void Board::play(Move move) {
  const int grid = gridOf(move);
  const int cell = cellOf(move);
  Mask& mine = cells_[side_][grid];
  mine = static_cast<Mask>(mine | bit(cell));
  if (hasLine(mine)) {
    won_[side_] = static_cast<Mask>(won_[side_] | bit(grid));
    if (hasLine(won_[side_])) {
      outcome_ = side_ == 0 ? Outcome::kPlayer1Won : Outcome::kPlayer2Won;
      return;
    }
  } else if (empty(grid) == 0) {
    full_ = static_cast<Mask>(full_ | bit(grid));
  }
  side_ = static_cast<std::int8_t>(side_ ^ 1);
  const rules::NextTurn next = rules::nextTurn(rules::Cell{cell}, openGrids());
  bound_ = static_cast<std::int8_t>(next.turn == rules::Turn::kBound ? next.grid.index : -1);
  if (next.drawn) outcome_ = Outcome::kDrawn;
}

}  // namespace quelmora::engine
