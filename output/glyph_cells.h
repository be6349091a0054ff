// What the terminal draws for one character of the console. The console gives every GBK
// double-byte character two columns, and the board's layout rests on that; a terminal may give the
// same character's Unicode form only one. Such a character gets a second glyph that fills its
// second column so that frame lines stay unbroken.
#pragma once

#include <cstdint>

namespace termconsole {

struct GlyphCells {
  // Drawn for the whole character; takes both columns when `second` is kWide.
  wchar_t first;
  // Drawn in the second column, or kWide.
  wchar_t second;

  static constexpr wchar_t kWide = 0;

  bool operator==(const GlyphCells& other) const {
    return first == other.first && second == other.second;
  }
};

// The glyphs for a double-byte character whose Unicode form is `character` and takes `width`
// terminal columns: itself alone when it is 2 wide; when it is 1 wide, itself and a horizontal
// line after the left end or a joint of a frame line (so "┌" continues as "┌─"), else a blank;
// "?" and a blank when the terminal cannot show it (width below 1). `lineWidth` is the width of
// the horizontal line "─" itself: a line that the terminal draws 2 wide cannot fill one column,
// and a blank does instead.
GlyphCells doubleByteGlyph(char32_t character, int width, int lineWidth = 1);

// The glyph for a single-byte cell: printable ASCII as it is, anything else (a control byte, a
// lead byte without its trail byte) as "?".
wchar_t singleByteGlyph(std::uint16_t byte);

}  // namespace termconsole
