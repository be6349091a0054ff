// An independent reading of a save file, to judge the game's loader by: the first 186 numbers, each
// read as C++ stream extraction of a decimal integer reads it, and each in the range a game can
// reach. Written from the file format alone, without the game's code.
#pragma once

#include <optional>
#include <string>

#include "save_record.h"

namespace quelmora::fuzz {

// The record the file holds, or nothing when the game must refuse it: fewer than 186 numbers,
// something else where a number is due, or a number out of its field's range.
std::optional<testing::SaveRecord> referenceRead(const std::string& bytes);

}  // namespace quelmora::fuzz
