// A search over cursor places, each step an arrow key pressed on the referee.
#include "oracle_moves.h"

#include <array>
#include <deque>

#include "referee.h"

namespace quelmora::testing {
namespace {

// Finds each cell the cursor can reach by a breadth-first search from the turn's start, pressing
// arrows on copies of the referee so that its rules alone decide where the cursor goes.
constexpr int kExtended = 224;
constexpr int kArrows[] = {72, 75, 77, 80};

// Grid row 1, column 2 with the cursor at row 0, column 1 gives 9 * 5 + 1 = 46.
int placeOf(const SaveRecord& record) {
  return 9 * (3 * record.gridRow + record.gridColumn) + 3 * record.cursorRow + record.cursorColumn;
}

}  // namespace

std::map<int, std::vector<int>> movesByKeys(const SaveRecord& turnStart) {
  std::map<int, std::vector<int>> keysTo;
  keysTo[placeOf(turnStart)] = {};
  std::deque<Referee> pending{Referee(turnStart)};
  while (!pending.empty()) {
    const Referee at = pending.front();
    pending.pop_front();
    const std::vector<int> keys = keysTo[placeOf(at.record())];
    for (int arrow : kArrows) {
      Referee next = at;
      next.press(kExtended);
      if (next.press(arrow) != Referee::Effect::kCursorMoved) continue;
      const int place = placeOf(next.record());
      // The first way found to a place is also a shortest one, and skipping known places makes the
      // search end.
      if (keysTo.count(place) != 0) continue;
      std::vector<int> longer = keys;
      longer.push_back(kExtended);
      longer.push_back(arrow);
      keysTo[place] = longer;
      pending.push_back(next);
    }
  }
  std::map<int, std::vector<int>> moves;
  for (const auto& [place, keys] : keysTo) {
    // Occupied cells are dropped only here, because the cursor may have to cross them to reach an
    // empty one.
    if ((&turnStart.board[0][0][0][0])[place] == 0) moves[place] = keys;
  }
  return moves;
}

engine::Board boardOf(const SaveRecord& record) {
  std::array<std::uint8_t, engine::kCells> stones{};
  for (int i = 0; i < engine::kCells; ++i) {
    stones[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((&record.board[0][0][0][0])[i]);
  }
  // A bound of -1 stands for free choice; otherwise it is the grid's index from 0 to 8.
  const int bound = record.limit == 1 ? 3 * record.gridRow + record.gridColumn : -1;
  return engine::Board::fromStones(stones, record.side, bound);
}

}  // namespace quelmora::testing
