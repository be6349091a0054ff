// A stone played on a position, and the sets of places a position's rules ask about.
#include "position.h"

namespace quelmora::rules {

namespace {

// The places of a 3 x 3 array, given in reading order, that hold `value`.
template <typename T>
PlaceSet placesHolding(const std::array<T, 9>& places, T value) {
  PlaceSet set = kNoPlaces;
  for (int index = 0; index < 9; ++index) {
    if (places[static_cast<std::size_t>(index)] == value) {
      set = static_cast<PlaceSet>(set | setOf(Cell{index}));
    }
  }
  return set;
}

}  // namespace

PlaceSet Position::stonesOf(Player player, Grid grid) const {
  return placesHolding(stones[at(grid)], player);
}

PlaceSet Position::marksOf(Player player, Grid grid) const {
  return placesHolding(marks[at(grid)], player);
}

PlaceSet Position::gridsIn(GridState state) const {
  return placesHolding(grids, state);
}

// Hands the position's own turn and open grids to the four-argument overload; the position stays
// unchanged, so the caller must store the result.
Cursor cursorAfter(const Position& position, Arrow arrow) {
  return cursorAfter(position.cursor, arrow, position.turn, position.openGrids());
}

// Places the mover's stone at the cursor without checking: the cell must be empty and its grid
// open, or an old stone is overwritten and counted twice.
Played play(Position& position) {
  const Grid grid = position.cursor.grid;
  const Cell cell = position.cursor.cell;
  const Player mover = position.toMove;
  const auto g = static_cast<std::size_t>(grid.index);
  position.stones[g][static_cast<std::size_t>(cell.index)] = mover;
  // Provisional: a ninth stone that also completes a line turns kFull into a win below.
  if (++position.stoneCounts[g] == kCellsInAGrid) position.grids[g] = GridState::kFull;

  Played played;
  played.gridLine = firstLine(position.stonesOf(mover, grid), cell);
  if (played.gridLine != LineKind::kNone) {
    position.grids[g] = wonBy(mover);
    const Line<InASmallGrid> line = lineOf(played.gridLine, cell);
    for (int step = 0; step < 3; ++step) {
      position.marks[g][static_cast<std::size_t>(line.at(step).index)] = mover;
    }
    // Reads the result stored just above, so that must come first. Returning here leaves toMove
    // naming the winner.
    if (firstLine(position.gridsIn(wonBy(mover)), grid) != LineKind::kNone) {
      played.ending = Ending::kWon;
      return played;
    }
  }

  position.toMove = opponentOf(mover);
  // The cell played and the grids still open decide the next turn, so this grid's result must
  // already be stored. On a draw toMove has passed on, but turn and cursor stay.
  const NextTurn next = nextTurn(cell, position.openGrids());
  if (next.drawn) {
    played.ending = Ending::kDrawn;
    return played;
  }
  position.turn = next.turn;
  position.cursor = {next.grid, kStartCell};
  return played;
}

}  // namespace quelmora::rules
