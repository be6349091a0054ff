// Measures how wide the terminal draws each of a list of glyphs. Each glyph is written at the
// start of the probe's row, followed by a cursor position request: the column the terminal
// answers, less one, is the glyph's width. All of it leaves in one write; the answers come back
// in order, one per glyph written, each from the probe's row.
#pragma once

#include <cstddef>

#include "glyph_widths.h"
#include "terminal_replies.h"

namespace termconsole {

class GlyphProbe {
 public:
  // The row the glyphs are written on, counted from 1. Not the first: a report from row 1
  // (ESC [ 1 ; n R) is what xterm-like terminals send for F3 with modifier keys, which may be typed
  // while the answers are awaited. Only reports from this row are answers.
  static constexpr int kRow = 2;
  static constexpr int kMaxGlyphs = GlyphWidths::kMeasurableCount;
  static constexpr std::size_t kMaxEncodedLength = 16;
  // Writes `character` in the terminal's encoding into `out` (room for kMaxEncodedLength bytes);
  // returns the number of bytes, or 0 when the encoding has none for it.
  using Encoder = std::size_t (*)(char32_t character, char* out);

  // Up to kMaxGlyphs glyphs.
  GlyphProbe(const char32_t* glyphs, int count);

  // The bytes that measure every glyph the encoding can write: a move to row kRow, then for each
  // glyph a carriage return (to column 1), the glyph and the request, and at the end the row
  // cleared again, so that nothing of it stays on the screen even while the answers are awaited.
  // Returns their length, 0 when nothing can be measured or `capacity` is too small.
  std::size_t request(char* out, std::size_t capacity, Encoder encode);

  // Takes `report` as the next answer when it is one: from the probe's row, while a glyph asked
  // for has none yet. Returns whether it was taken; a report that is no answer changes nothing.
  bool answer(const CursorReport& report);
  bool complete() const { return answered_ == asked_; }

  // Puts the widths measured into `widths` (answers that are no width of 1 or 2 are left out).
  void apply(GlyphWidths& widths) const;

 private:
  static constexpr char kMoveToRow[] = "\033[2;1H";  // ESC [ kRow ; 1 H
  static constexpr char kReturn[] = "\r";
  static constexpr char kPositionRequest[] = "\033[6n";
  static constexpr char kClearRow[] = "\r\033[K";

  char32_t glyphs_[kMaxGlyphs] = {};
  int count_ = 0;
  char32_t askedGlyphs_[kMaxGlyphs] = {};
  int asked_ = 0;
  int widths_[kMaxGlyphs] = {};
  int answered_ = 0;
};

}  // namespace termconsole
