/*
 * Builds one byte string that makes the terminal report glyph widths, then matches reports to
 * glyphs by order alone. `request` lists the glyphs it wrote, `answer` stores each width at the
 * same index, and `apply` hands over the pairs, so they are called in that order. A new `request`
 * drops the earlier answers.
 */
#include "glyph_probe.h"

#include <cstring>

namespace termconsole {
namespace {

bool append(char* out, std::size_t capacity, std::size_t& length, const char* bytes,
            std::size_t count) {
  if (length + count > capacity) return false;
  std::memcpy(out + length, bytes, count);
  length += count;
  return true;
}

}  // namespace

GlyphProbe::GlyphProbe(const char32_t* glyphs, int count)
    : count_(count < kMaxGlyphs ? count : kMaxGlyphs) {
  for (int i = 0; i < count_; ++i) glyphs_[i] = glyphs[i];
}

std::size_t GlyphProbe::request(char* out, std::size_t capacity, Encoder encode) {
  std::size_t length = 0;
  asked_ = 0;
  answered_ = 0;
  if (!append(out, capacity, length, kMoveToRow, sizeof kMoveToRow - 1)) return 0;
  for (int i = 0; i < count_; ++i) {
    char glyph[kMaxEncodedLength];
    const std::size_t glyphLength = encode(glyphs_[i], glyph);
    // A glyph without bytes gets no report, so counting it would shift every later width onto the
    // wrong glyph.
    if (glyphLength == 0) continue;
    // The first glyph starts where the move to the row left the cursor.
    const bool fits = (asked_ == 0 || append(out, capacity, length, kReturn, sizeof kReturn - 1)) &&
                      append(out, capacity, length, glyph, glyphLength) &&
                      append(out, capacity, length, kPositionRequest, sizeof kPositionRequest - 1);
    if (!fits) {
      // With nothing asked, `complete` is true at once and `answer` takes no report.
      asked_ = 0;
      return 0;
    }
    askedGlyphs_[asked_++] = glyphs_[i];
  }
  if (asked_ == 0 || !append(out, capacity, length, kClearRow, sizeof kClearRow - 1)) {
    asked_ = 0;
    return 0;
  }
  return length;
}

// A report of row 2, column 3 stores width 2.
bool GlyphProbe::answer(const CursorReport& report) {
  if (answered_ == asked_ || report.row != kRow) return false;
  // Written from column 1, the glyph leaves the cursor just after its last column.
  widths_[answered_++] = report.column - 1;
  return true;
}

void GlyphProbe::apply(GlyphWidths& widths) const {
  for (int i = 0; i < answered_; ++i) widths.measure(askedGlyphs_[i], widths_[i]);
}

}  // namespace termconsole
