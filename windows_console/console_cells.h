// The console layer's screen as the Windows console holds it: each cell a UTF-16 character and an
// attribute word (a CHAR_INFO), a GBK double-byte character as two cells with the same character,
// marked leading and trailing, as the console keeps them in code page 936. The characters are
// those the terminal front end shows: GBK through code page 936, printable ASCII as it is, and
// "?" for anything else. Plain C++, so that its tests run anywhere.
#pragma once

#include <cstdint>
#include <vector>

#include "screen_model.h"

namespace termconsole::windows_console {

// The attribute bits that mark the halves of a double-byte character (COMMON_LVB_LEADING_BYTE,
// COMMON_LVB_TRAILING_BYTE).
constexpr std::uint16_t kLeadingHalf = 0x0100;
constexpr std::uint16_t kTrailingHalf = 0x0200;

struct ConsoleCell {
  char16_t character;
  std::uint16_t attributes;

  bool operator==(const ConsoleCell& other) const {
    return character == other.character && attributes == other.attributes;
  }
  bool operator!=(const ConsoleCell& other) const { return !(*this == other); }
};

// The cells of row `y` of `model`, `columns` of them from the left (at most the model's width).
// A double-byte character that the row cuts in half, or that GBK does not know, shows as "?" and
// a blank.
void rowCells(const ScreenModel& model, int y, int columns, std::vector<ConsoleCell>& cells);

}  // namespace termconsole::windows_console
