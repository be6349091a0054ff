// The tests' save record as the rules room's position and back, field by field.
#pragma once

#include "position.h"
#include "save_record.h"

namespace quelmora::testing {

rules::Position positionOf(const SaveRecord& record);
// A position of a game that goes on, as its save record.
SaveRecord recordOf(const rules::Position& position);

// The cursor's place in the numbering of 81 cells, 9 * grid + cell, as SaveRecord::cursorPlace.
int placeOf(const rules::Cursor& cursor);

}  // namespace quelmora::testing
