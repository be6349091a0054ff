#include "glyph_widths.h"

#include <cwchar>

namespace termconsole {
namespace {

constexpr int kNotMeasured = 0;
constexpr int kNarrow = 1;
constexpr int kWide = 2;

int indexOf(char32_t character) {
  for (int i = 0; i < GlyphWidths::kMeasurableCount; ++i) {
    if (GlyphWidths::kMeasurable[i] == character) return i;
  }
  return -1;
}

// The C library's own width. wcswidth does not go through this program's wcwidth below.
int libraryWidth(char32_t character) {
  const wchar_t text[1] = {static_cast<wchar_t>(character)};
  return wcswidth(text, 1);
}

// Constant-initialised: ready before any code runs, however early the library asks.
GlyphWidths widths;

}  // namespace

int GlyphWidths::widthOf(char32_t character) const {
  const int index = indexOf(character);
  if (index >= 0 && measured_[index] != kNotMeasured) return measured_[index];
  return libraryWidth(character);
}

bool GlyphWidths::measure(char32_t character, int width) {
  const int index = indexOf(character);
  if (index < 0 || (width != kNarrow && width != kWide)) return false;
  measured_[index] = static_cast<signed char>(width);
  return true;
}

void GlyphWidths::forget() {
  for (signed char& width : measured_) width = kNotMeasured;
}

GlyphWidths& terminalGlyphWidths() {
  return widths;
}

}  // namespace termconsole

// ncurses counts the columns of each character it draws or moves the cursor past with wcwidth.
// Defined in the program, this wcwidth comes before the C library's for the library too, and
// gives the widths the terminal was measured to draw.
extern "C" int wcwidth(wchar_t character) noexcept {
  return termconsole::terminalGlyphWidths().widthOf(static_cast<char32_t>(character));
}
