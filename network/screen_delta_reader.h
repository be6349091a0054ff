// Reads a screen frame's payload (screen_delta_format.h) field by field and cell by cell, checking
// as it goes that each value is one the screen (screen.h) takes and that every cell lies inside
// it: the size the part sets, or else the size the reader is given.
#pragma once

#include <cstddef>
#include <cstdint>

#include "byte_io.h"
#include "screen.h"
#include "screen_delta_format.h"

namespace quelmora::network {

struct ScreenPartFields {
  std::uint8_t flags = 0;
  int columns = 0;  // with kFlagSize
  int rows = 0;
  bool cursorVisible = true;  // with kFlagCursor
  std::uint32_t cursorSize = 0;
  int column = 0;  // with kFlagPosition
  int row = 0;
  std::uint16_t attribute = 0;                  // with kFlagAttribute
  char title[Screen::kMaxTitleBytes + 1] = {};  // with kFlagTitle
};

class ScreenPartReader {
 public:
  // `columns` and `rows`: the screen's size when the part does not set it; 0 by 0 for a screen that
  // has none yet, which takes only a part that sets one.
  ScreenPartReader(const std::uint8_t* bytes, std::size_t size, int columns, int rows);

  // The fields before the cells. False when they are malformed.
  bool readFields(ScreenPartFields& fields);
  // The next changed cell, after readFields. False at the end of the part, or when it is malformed
  // (then failed()).
  bool nextCell(int& x, int& y, ScreenCell& cell);
  bool failed() const { return failed_; }

  // Reads the whole part: whether it is well formed for a screen of that size.
  static bool wellFormed(const std::uint8_t* bytes, std::size_t size, int columns, int rows);

 private:
  bool fail() {
    failed_ = true;
    return false;
  }
  bool readEntry();

  ByteReader reader_;
  int columns_;
  int rows_;
  bool failed_ = false;
  // The run under way: its row, the next column, the cells it still covers.
  int runRow_ = 0;
  int runColumn_ = 0;
  std::size_t runLeft_ = 0;
  // The entry under way: its cell, how many more times it stands, and whether it is a pair whose
  // trail cell comes next.
  ScreenCell entry_ = {};
  std::size_t entryLeft_ = 0;
  bool pair_ = false;
  bool trailNext_ = false;
  std::uint16_t attribute_ = screen_delta::kPartStartAttribute;
};

}  // namespace quelmora::network
