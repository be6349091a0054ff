// The record in the rules' terms (rules/): its board positions (COORDs with X the row and Y the
// column) as places, its 3 x 3 arrays of codes as sets of places, and the whole record as a
// position. The game plays by the rules through these; the save file's checks too.
#ifndef RECORD_RULES_H
#define RECORD_RULES_H

#ifdef _WIN32
#include <windows.h>
#else
#include "console_platform.h"
#endif

#include "board_terms.h"
#include "position.h"
#include "saved_game.h"

namespace saved_game {

inline quelmora::rules::Grid gridAt(COORD position) {
  return quelmora::rules::Grid::at(position.X, position.Y);
}

inline quelmora::rules::Cell cellAt(COORD position) {
  return quelmora::rules::Cell::at(position.X, position.Y);
}

template <typename Of>
COORD coordOf(quelmora::rules::Place<Of> place) {
  return {static_cast<short>(place.row()), static_cast<short>(place.column())};
}

// The places of the 3 x 3 array `codes` that hold `code`.
quelmora::rules::PlaceSet placesHolding(const int codes[][3], int code);

// The record as a position; its values must lie within the save file's ranges.
quelmora::rules::Position positionOf(const Record& record);

}  // namespace saved_game

#endif  // RECORD_RULES_H
