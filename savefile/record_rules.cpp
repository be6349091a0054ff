// The record in the rules' terms, and whether play reaches it (record_rules.h, saved_game.h).
#include "record_rules.h"

#include "reachability.h"

namespace saved_game {

namespace rules = quelmora::rules;

// Tests all nine places and gathers those whose entry equals `code`; when none does, the result
// stays kNoPlaces.
rules::PlaceSet placesHolding(const int codes[][3], int code) {
  rules::PlaceSet places = rules::kNoPlaces;
  for (int index = 0; index < 9; ++index) {
    const rules::Cell place{index};
    if (codes[place.row()][place.column()] == code) {
      places = static_cast<rules::PlaceSet>(places | rules::setOf(place));
    }
  }
  return places;
}

// The casts to the rules' enums check nothing, so the record's codes must already be in range:
// load runs readRecord, which checks each number, before it asks reachable.
rules::Position positionOf(const Record& record) {
  rules::Position position;
  position.cursor = {gridAt(record.state), cellAt(record.lPos)};
  // Any limit other than 1 becomes kFree.
  position.turn = record.limit == 1 ? rules::Turn::kBound : rules::Turn::kFree;
  position.toMove = static_cast<rules::Player>(record.side);
  for (int grid = 0; grid < 9; ++grid) {
    const auto g = static_cast<std::size_t>(grid);
    // Grids and cells are numbered row by row: grid 5 is R = 1, C = 2, and cell 7 is row 2, column
    // 1.
    const int R = grid / 3;
    const int C = grid % 3;
    position.grids[g] = static_cast<rules::GridState>(record.winside[R][C]);
    position.stoneCounts[g] = record.stateNum[R][C];
    for (int cell = 0; cell < 9; ++cell) {
      const auto c = static_cast<std::size_t>(cell);
      position.stones[g][c] = static_cast<rules::Player>(record.board[R][C][cell / 3][cell % 3]);
      position.marks[g][c] =
          static_cast<rules::Player>(record.block_color[R][C][cell / 3][cell % 3]);
    }
  }
  return position;
}

bool reachable(const Record& record) {
  return rules::reachable(positionOf(record));
}

}  // namespace saved_game
