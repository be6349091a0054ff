// The save record's ranges, the save file's own, and its packing.
#include "save_values.h"

namespace quelmora::network {
namespace {

// Checks save values against the layout's ranges and converts them to and from half bytes. A
// compile-time check ties the two together: the layout cannot gain a range that packing would cut
// short.
constexpr unsigned kNibbleBits = 4;
constexpr unsigned kNibbleMask = 0x0F;

constexpr bool everyValueFitsItsHalfByte() {
  for (std::size_t i = 0; i < save_layout::kCount; ++i) {
    if (save_layout::rangeAt(i).low < 0 || save_layout::rangeAt(i).high > int{kNibbleMask}) {
      return false;
    }
  }
  return true;
}
static_assert(everyValueFitsItsHalfByte(), "a save value that four bits do not hold");

}  // namespace

int saveValueMin(std::size_t index) {
  return save_layout::rangeAt(index).low;
}

int saveValueMax(std::size_t index) {
  return save_layout::rangeAt(index).high;
}

bool inRange(const SaveValues& save) {
  for (std::size_t i = 0; i < save_layout::kCount; ++i) {
    if (save.values[i] < saveValueMin(i) || save.values[i] > saveValueMax(i)) return false;
  }
  return true;
}

// Appends to `out` without checking ranges: the mask drops any bits above the fourth, so a caller
// that needs the values intact must have them in range. Values 3 and 10 become the byte 0x3A.
void packSave(const SaveValues& save, std::vector<std::uint8_t>& out) {
  for (std::size_t i = 0; i < save_layout::kCount; i += 2) {
    const unsigned high = static_cast<unsigned>(save.values[i]) & kNibbleMask;
    const unsigned low =
        i + 1 < save_layout::kCount ? static_cast<unsigned>(save.values[i + 1]) & kNibbleMask : 0;
    out.push_back(static_cast<std::uint8_t>(high << kNibbleBits | low));
  }
}

// `packed` must hold kPackedSaveBytes bytes, as no length is passed to check against.
bool unpackSave(const std::uint8_t* packed, SaveValues& save) {
  for (std::size_t i = 0; i < save_layout::kCount; ++i) {
    const std::uint8_t byte = packed[i / 2];
    save.values[i] = i % 2 == 0 ? byte >> kNibbleBits : byte & kNibbleMask;
  }
  // An odd count leaves a spare half byte, which must be zero so that each record has one form.
  const bool spareClear =
      save_layout::kCount % 2 == 0 || (packed[kPackedSaveBytes - 1] & kNibbleMask) == 0;
  // A half byte can hold 15 even where the layout's range ends lower, so unpacked values still
  // need the range check.
  return spareClear && inRange(save);
}

}  // namespace quelmora::network
