// The moves a player can make, found by the tests' referee alone: every cell the arrow keys take
// the cursor to from where the turn starts, with the keys that lead there, that Enter can take.
#pragma once

#include <map>
#include <vector>

#include "board.h"
#include "save_record.h"

namespace quelmora::testing {

// For each cell a stone can go on, by its engine move number (its index in the record's board),
// the key codes that steer the cursor there from the turn's start.
std::map<int, std::vector<int>> movesByKeys(const SaveRecord& turnStart);

// The record's stones as the engine takes them.
engine::Board boardOf(const SaveRecord& record);

}  // namespace quelmora::testing
