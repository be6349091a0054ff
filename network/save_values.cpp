// The save record's ranges, as the game reads them from its file, and its packing.
#include "save_values.h"

namespace quelmora::network {
namespace {

constexpr int kLargestCoordinate = 2;
constexpr int kLargestStone = 2;       // 0 empty, 1 or 2 a player's
constexpr int kLargestGridResult = 3;  // 0 open, 1 or 2 won, 3 full
constexpr int kLargestStoneCount = 9;
constexpr int kFirstSide = 1;
constexpr int kLastSide = 2;
constexpr unsigned kNibbleBits = 4;
constexpr unsigned kNibbleMask = 0x0F;

}  // namespace

int saveValueMin(std::size_t index) {
  return index == SaveValues::kSide ? kFirstSide : 0;
}

int saveValueMax(std::size_t index) {
  if (index == SaveValues::kLimit) return 1;
  if (index == SaveValues::kSide) return kLastSide;
  if (index < SaveValues::kLimit) return kLargestCoordinate;
  if (index < SaveValues::kGridResults) return kLargestStone;
  if (index < SaveValues::kStoneCounts) return kLargestGridResult;
  return kLargestStoneCount;
}

bool inRange(const SaveValues& save) {
  for (std::size_t i = 0; i < SaveValues::kCount; ++i) {
    if (save.values[i] < saveValueMin(i) || save.values[i] > saveValueMax(i)) return false;
  }
  return true;
}

void packSave(const SaveValues& save, std::vector<std::uint8_t>& out) {
  for (std::size_t i = 0; i < SaveValues::kCount; i += 2) {
    const unsigned high = static_cast<unsigned>(save.values[i]) & kNibbleMask;
    const unsigned low =
        i + 1 < SaveValues::kCount ? static_cast<unsigned>(save.values[i + 1]) & kNibbleMask : 0;
    out.push_back(static_cast<std::uint8_t>(high << kNibbleBits | low));
  }
}

bool unpackSave(const std::uint8_t* packed, SaveValues& save) {
  for (std::size_t i = 0; i < SaveValues::kCount; ++i) {
    const std::uint8_t byte = packed[i / 2];
    save.values[i] = i % 2 == 0 ? byte >> kNibbleBits : byte & kNibbleMask;
  }
  // An odd count leaves a spare half byte, which must be zero so that each record has one form.
  const bool spareClear =
      SaveValues::kCount % 2 == 0 || (packed[kPackedSaveBytes - 1] & kNibbleMask) == 0;
  return spareClear && inRange(save);
}

}  // namespace quelmora::network
