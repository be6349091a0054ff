// An independent reading of a save file, to judge the game's loader by: a file of at most 64 KiB,
// its first 186 numbers, each read as C++ stream extraction of a decimal integer reads it, each in
// the range of its field, and together a record that a game can reach by the tests' rules oracle
// (game_rules.h). Written from the file format and the rules alone, without the game's code.
#pragma once

#include <optional>
#include <string>

#include "save_record.h"

namespace quelmora::fuzz {

// The record the file holds, or nothing when the game must refuse it: a longer file, fewer than
// 186 numbers, something else where a number is due, a number out of its field's range, or a
// record no game reaches.
std::optional<testing::SaveRecord> referenceRead(const std::string& bytes);

}  // namespace quelmora::fuzz
