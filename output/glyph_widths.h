// How many columns the terminal gives each character. The board's glyphs are "ambiguous" in East
// Asian width: many CJK terminals draw them two columns wide while the locale's wcwidth says one
// (and a GBK locale says two whatever the terminal does). Their widths are measured on the
// terminal when it answers; every other character, and a glyph not measured, takes the C
// library's width.
#pragma once

namespace termconsole {

class GlyphWidths {
 public:
  // The glyphs the console shows whose width terminals disagree on: the frame glyphs and the
  // stones.
  static constexpr char32_t kMeasurable[] = {
      U'\u2500', U'\u2502', U'\u250C', U'\u2510', U'\u2514', U'\u2518', U'\u251C',
      U'\u2524', U'\u252C', U'\u2534', U'\u253C', U'\u25CB', U'\u00D7',
  };
  static constexpr int kMeasurableCount = sizeof kMeasurable / sizeof kMeasurable[0];

  // The columns the terminal gives `character`: as measured, else as the C library says (below 1
  // for a character it cannot show).
  int widthOf(char32_t character) const;

  // Records that the terminal draws `character` `width` columns wide. Only the measurable glyphs
  // and widths of 1 or 2 are taken; returns whether this one was.
  bool measure(char32_t character, int width);

  // Back to the C library's widths.
  void forget();

 private:
  signed char measured_[kMeasurableCount] = {};  // 0: not measured
};

// The widths the terminal front end draws by. The terminal library counts columns with them too:
// this program's wcwidth answers from them, so that the library's idea of where the cursor
// stands after a glyph stays the terminal's.
GlyphWidths& terminalGlyphWidths();

}  // namespace termconsole
