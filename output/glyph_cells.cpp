/*
 * Picks the glyphs that fill a console character's columns, working from its arguments alone: the
 * caller supplies the widths, and no state is kept.
 */
#include "glyph_cells.h"

namespace termconsole {
namespace {

constexpr wchar_t kHorizontalLine = L'\u2500';  // ─
constexpr wchar_t kBlank = L' ';
constexpr wchar_t kUnshowable = L'?';
constexpr std::uint16_t kFirstPrintable = 0x20;
constexpr std::uint16_t kLastPrintable = 0x7E;

// Frame glyphs whose line goes on to the right: ┌ ┬ ├ ┼ └ ┴ ─.
constexpr char32_t kLineContinuesRight[] = {U'\u250C', U'\u252C', U'\u251C', U'\u253C',
                                            U'\u2514', U'\u2534', U'\u2500'};

bool continuesRight(char32_t character) {
  for (char32_t glyph : kLineContinuesRight) {
    if (glyph == character) return true;
  }
  return false;
}

}  // namespace

GlyphCells doubleByteGlyph(char32_t character, int width, int lineWidth) {
  if (width < 1) return {kUnshowable, kBlank};
  const auto glyph = static_cast<wchar_t>(character);
  if (width >= 2) return {glyph, GlyphCells::kWide};
  // With both widths 1, U+250C is paired with the horizontal line, while U+2510, a right-hand
  // corner missing from the list, is paired with a blank.
  const bool lineFits = lineWidth == 1 && continuesRight(character);
  return {glyph, lineFits ? kHorizontalLine : kBlank};
}

wchar_t singleByteGlyph(std::uint16_t byte) {
  // Tested on all 16 bits before the cast, so 0x0141 gives "?" and not "A".
  if (byte < kFirstPrintable || byte > kLastPrintable) return kUnshowable;
  return static_cast<wchar_t>(byte);
}

}  // namespace termconsole
