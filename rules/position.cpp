// A stone played on a position, and the sets of places a position's rules ask about.
#include "position.h"

namespace quelmora::rules {

PlaceSet Position::stonesOf(Player player, Grid grid) const {
  PlaceSet cells = kNoPlaces;
  for (int cell = 0; cell < kCellsInAGrid; ++cell) {
    if (stones[at(grid)][static_cast<std::size_t>(cell)] == player) {
      cells = static_cast<PlaceSet>(cells | setOf(Cell{cell}));
    }
  }
  return cells;
}

PlaceSet Position::marksOf(Player player, Grid grid) const {
  PlaceSet cells = kNoPlaces;
  for (int cell = 0; cell < kCellsInAGrid; ++cell) {
    if (marks[at(grid)][static_cast<std::size_t>(cell)] == player) {
      cells = static_cast<PlaceSet>(cells | setOf(Cell{cell}));
    }
  }
  return cells;
}

PlaceSet Position::gridsIn(GridState state) const {
  PlaceSet set = kNoPlaces;
  for (int grid = 0; grid < 9; ++grid) {
    if (grids[static_cast<std::size_t>(grid)] == state)
      set = static_cast<PlaceSet>(set | setOf(Grid{grid}));
  }
  return set;
}

Cursor cursorAfter(const Position& position, Arrow arrow) {
  return cursorAfter(position.cursor, arrow, position.turn, position.openGrids());
}

Played play(Position& position) {
  const Grid grid = position.cursor.grid;
  const Cell cell = position.cursor.cell;
  const Player mover = position.toMove;
  const auto g = static_cast<std::size_t>(grid.index);
  position.stones[g][static_cast<std::size_t>(cell.index)] = mover;
  if (++position.stoneCounts[g] == kCellsInAGrid) position.grids[g] = GridState::kFull;

  Played played;
  played.gridLine = firstLine(position.stonesOf(mover, grid), cell);
  if (played.gridLine != LineKind::kNone) {
    position.grids[g] = wonBy(mover);
    const Line<InASmallGrid> line = lineOf(played.gridLine, cell);
    for (int step = 0; step < 3; ++step) {
      position.marks[g][static_cast<std::size_t>(line.at(step).index)] = mover;
    }
    if (firstLine(position.gridsIn(wonBy(mover)), grid) != LineKind::kNone) {
      played.ending = Ending::kWon;
      return played;
    }
  }

  position.toMove = opponentOf(mover);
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
