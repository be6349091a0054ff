// The stones that fit as the last one, counted.
#include "last_stone.h"

#include "hand_over.h"
#include "line_tables.h"
#include "record_rules.h"
#include "turn_position.h"

namespace quelmora::solo {
namespace {

int winsideOf(const saved_game::Record& record, int grid) {
  return record.winside[grid / 3][grid % 3];
}

// The grid a stone on `cell` (of any grid) sends the next player to, by number.
int namedBy(int cell) {
  return rules::sentTo(rules::Cell{cell}).index;
}

int markOf(const saved_game::Record& record, int place) {
  const int grid = place / 9;
  const int cell = place % 9;
  return record.block_color[grid / 3][grid % 3][cell / 3][cell % 3];
}

// Whether `player` holds a line of three in `grid` with `without` taken away.
bool lineWithout(const saved_game::Record& record, int player, int grid, int without) {
  engine::Mask held = 0;
  for (int cell = 0; cell < 9; ++cell) {
    if (cell != without && stoneAt(record, 9 * grid + cell) == player) {
      held = static_cast<engine::Mask>(held | engine::bit(cell));
    }
  }
  return engine::hasLine(held);
}

// Whether the turn's grid and binding follow from a stone on `cell` (of any grid).
bool sendsTheTurn(const saved_game::Record& record, int cell) {
  if (record.limit == 1) return namedBy(cell) == saved_game::gridAt(record.state).index;
  return winsideOf(record, namedBy(cell)) != 0;
}

// Whether `grid` was open before `mover`'s stone on `place` in it.
bool openBefore(const saved_game::Record& record, int mover, int grid, int place) {
  const int finished = winsideOf(record, grid);
  if (finished == 3 - mover) return false;
  if (finished == mover) {
    return markOf(record, place) == mover && !lineWithout(record, mover, grid, place % 9);
  }
  return true;
}

// Whether a stone of `sender` can have sent the turn to `grid` before: one on that cell of any
// grid, or on the cell of a grid finished before (free choice), or none at all (the first move).
bool sentThere(const saved_game::Record& record, int sender, int grid) {
  bool any = false;
  for (int place = 0; place < 81; ++place) {
    if (stoneAt(record, place) != sender) continue;
    any = true;
    const int cell = place % 9;
    if (namedBy(cell) == grid || winsideOf(record, namedBy(cell)) != 0) return true;
  }
  return !any;
}

}  // namespace

LastStone lastStoneOf(const saved_game::Record& record) {
  const int mover = 3 - record.side;
  LastStone last;
  int fitting = 0;
  for (int place = 0; place < 81; ++place) {
    if (stoneAt(record, place) != mover) continue;
    if (last.known == LastStone::Known::kNoStone) last.known = LastStone::Known::kUnknown;
    const int grid = place / 9;
    if (sendsTheTurn(record, place % 9) && openBefore(record, mover, grid, place) &&
        sentThere(record, record.side, grid)) {
      ++fitting;
      last.place = place;
    }
  }
  if (fitting == 1) return {LastStone::Known::kAt, last.place};
  if (last.known == LastStone::Known::kUnknown) return {LastStone::Known::kUnknown, -1};
  return {};
}

}  // namespace quelmora::solo
