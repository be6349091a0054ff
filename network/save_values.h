// The game's save record as it travels: the 186 numbers of the save file in the file's order, each
// within its range. It carries no file name: the receiving program writes its own save file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "save_layout.h"

namespace quelmora::network {

// The numbers in the save file's order (save_layout.h): cursor cell row and column, grid row and
// column, limit, side; then the board, the line marks, the grids' results and their stone counts.
struct SaveValues {
  std::array<int, save_layout::kCount> values{};

  bool operator==(const SaveValues& other) const { return values == other.values; }
  bool operator!=(const SaveValues& other) const { return !(*this == other); }
};

// The smallest and largest value the save file allows at `index` (save_layout.h).
int saveValueMin(std::size_t index);
int saveValueMax(std::size_t index);
// Whether every value lies within its range. Whether a game can reach the position is the game's
// question, asked when it loads the file.
bool inRange(const SaveValues& save);

// Every value fits in four bits: two to a byte, the first value in the high half.
inline constexpr std::size_t kPackedSaveBytes = (save_layout::kCount + 1) / 2;
void packSave(const SaveValues& save, std::vector<std::uint8_t>& out);
// False, leaving `save` as it may be, when a value is out of its range.
bool unpackSave(const std::uint8_t* packed, SaveValues& save);

}  // namespace quelmora::network
