// Whether a position is one play reaches: each grid, the big board, the stones' count and the turn.
#include "reachability.h"

#include "free_choice.h"

namespace quelmora::rules {
namespace {

// Whether some stone of `winner` in `grid` can have been the one that won it: without it the grid
// holds no line of either player, and with it the line reported for it is marked for the winner.
bool wonByLastStone(const Position& position, Grid grid, Player winner) {
  const PlaceSet mine = position.stonesOf(winner, grid);
  const PlaceSet theirs = position.stonesOf(opponentOf(winner), grid);
  const PlaceSet marked = position.marksOf(winner, grid);
  for (int index = 0; index < kCellsInAGrid; ++index) {
    const Cell last{index};
    if (!holds(mine, last)) continue;
    const PlaceSet before = static_cast<PlaceSet>(mine & ~setOf(last));
    if (hasLine(before) || hasLine(theirs)) continue;
    const LineKind line = firstLine(mine, last);
    if (line != LineKind::kNone && (lineOf(line, last).places() & ~marked) == 0) return true;
  }
  return false;
}

// Whether `grid` is as play leaves it: its count is its stones; it is won by the player whose last
// stone there completed a line, full with nine stones and no line, or open with neither; and only
// the line marked when it was won is marked.
bool gridAsPlayed(const Position& position, Grid grid) {
  const auto g = static_cast<std::size_t>(grid.index);
  const PlaceSet ones = position.stonesOf(Player::kOne, grid);
  const PlaceSet twos = position.stonesOf(Player::kTwo, grid);
  const int stones = countOf(static_cast<PlaceSet>(ones | twos));
  const int marked = kCellsInAGrid - countOf(position.marksOf(Player::kNobody, grid));
  if (position.stoneCounts[g] != stones) return false;
  const GridState state = position.grids[g];
  if (state == GridState::kWonByOne)
    return marked == 3 && wonByLastStone(position, grid, Player::kOne);
  if (state == GridState::kWonByTwo)
    return marked == 3 && wonByLastStone(position, grid, Player::kTwo);
  const bool noLine = !hasLine(ones) && !hasLine(twos);
  return marked == 0 && noLine && (state == GridState::kFull) == (stones == kCellsInAGrid);
}

// Whether a stone of `lastMover` named the grid the turn is in: the cursor's grid when the turn is
// bound, a finished grid when it is free.
bool sentHere(const Position& position, Player lastMover) {
  const PlaceSet open = position.openGrids();
  for (int grid = 0; grid < 9; ++grid) {
    const PlaceSet cells = position.stonesOf(lastMover, Grid{grid});
    for (int index = 0; index < kCellsInAGrid; ++index) {
      if (!holds(cells, Cell{index})) continue;
      const Grid named = sentTo(Cell{index});
      if (position.turn == Turn::kBound ? named == position.cursor.grid : !holds(open, named)) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

bool reachable(const Position& position) {
  int ones = 0;
  int twos = 0;
  for (int grid = 0; grid < 9; ++grid) {
    if (!gridAsPlayed(position, Grid{grid})) return false;
    ones += countOf(position.stonesOf(Player::kOne, Grid{grid}));
    twos += countOf(position.stonesOf(Player::kTwo, Grid{grid}));
  }
  // Player 1 first, then turn about.
  if (ones - twos != (position.toMove == Player::kOne ? 0 : 1)) return false;
  if (hasLine(position.gridsIn(GridState::kWonByOne)) ||
      hasLine(position.gridsIn(GridState::kWonByTwo))) {
    return false;  // the game is over
  }
  const PlaceSet open = position.openGrids();
  if (!holds(open, position.cursor.grid)) return false;       // stones go into open grids only
  if (ones + twos == 0) return position.turn == Turn::kFree;  // a new game starts in free choice
  return sentHere(position, opponentOf(position.toMove)) &&
         (position.turn == Turn::kBound || holds(freeReach(open), position.cursor.grid));
}

}  // namespace quelmora::rules
