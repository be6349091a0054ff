// What one paint puts on the terminal, worked out from the console model alone: the runs of glyphs
// to draw, each in one style, the notice asking for a larger window, and where the cursor goes.
// The planner keeps a copy of the cells it planned last and plans only the characters that differ
// (the terminal library's refresh then sends only the terminal cells that differ in turn). A frame
// is a plain value of fixed size, so that nothing is allocated while drawing; screen_painter puts
// it on the library's screen.
#pragma once

#include <cstdint>
#include <memory>

#include "colour_mapping.h"
#include "glyph_cells.h"
#include "glyph_widths.h"
#include "screen_layout.h"
#include "screen_model.h"

namespace termconsole {

// Glyphs side by side on one terminal row, all in one style.
struct GlyphRun {
  std::int16_t x;        // the terminal column of its first glyph
  std::int16_t y;        // its terminal row
  std::int16_t columns;  // the terminal columns it covers
  AttributeStyles::Style style;
  std::int32_t first;  // where its glyphs start in the frame's list
};

class Frame {
 public:
  static constexpr int kNoticeCapacity = 128;
  static constexpr int kMaxGlyphs =
      ScreenModel::kMaxRows * ScreenModel::kMaxColumns + kNoticeCapacity;
  // A run covers one glyph at least: as many runs as glyph columns.
  static constexpr int kMaxRuns = kMaxGlyphs;

  struct Cursor {
    bool visible;
    int x;
    int y;
  };

  // Whether the whole screen is erased before the runs are drawn: the terminal's content is
  // unknown, or the console or the terminal changed size.
  bool erases() const { return erases_; }
  Cursor cursor() const { return cursor_; }

  int runCount() const { return runCount_; }
  const GlyphRun& run(int index) const { return runs_[index]; }
  // The glyph in column x + `column` of `run`, or GlyphCells::kWide where the glyph before it
  // covers that column as well.
  wchar_t glyph(const GlyphRun& run, int column) const { return glyphs_[run.first + column]; }

 private:
  friend class FramePlanner;

  void clear();
  // Adds a glyph column at (x, y) in `style`, continuing the last run where it can.
  void add(int x, int y, wchar_t glyph, const AttributeStyles::Style& style);

  bool erases_ = false;
  Cursor cursor_ = {false, 0, 0};
  int runCount_ = 0;
  int glyphCount_ = 0;
  // Written before they are read, and left uninitialised so that only the pages a frame uses
  // take memory.
  GlyphRun runs_[kMaxRuns];
  wchar_t glyphs_[kMaxGlyphs];
};

class FramePlanner {
 public:
  // The frame is made here, once: default-initialised, so that its lists take no memory until
  // used.
  FramePlanner() : styles_(ColourModel::none(), 0), frame_(new Frame) {}

  // The look of each attribute; the next frame draws everything again.
  void setStyles(const AttributeStyles& styles);
  const AttributeStyles& styles() const { return styles_; }

  // The next frame draws everything again: after a resize, after being suspended, or when the
  // terminal's content is unknown.
  void invalidate() { valid_ = false; }

  // The frame that brings a terminal of `terminalColumns` x `terminalRows`, which draws
  // characters as wide as `widths` says and shows what the planner planned last, to show `model`.
  // Valid until the next call.
  const Frame& plan(const ScreenModel& model, int terminalColumns, int terminalRows,
                    const GlyphWidths& widths);

 private:
  void planRow(const ScreenModel& model, int y, const GlyphWidths& widths);
  // Whether drawing the unchanged character at (x, y) again in `wanted` costs no output.
  bool restyleFree(const ScreenModel& model, int x, int y,
                   const AttributeStyles::Style& wanted) const;
  // Adds the character starting at (x, y), `width` cells of the console, in `style`.
  void addCharacter(const ScreenModel& model, int x, int y, int width,
                    const AttributeStyles::Style& style, const GlyphWidths& widths);
  void addNotice(const ScreenModel& model, int terminalColumns, int terminalRows);

  AttributeStyles styles_;
  std::unique_ptr<Frame> frame_;
  Cell shown_[ScreenModel::kMaxRows][ScreenModel::kMaxColumns] = {};
  // The style each character was drawn in: a blank's follows the cell before it.
  AttributeStyles::Style shownStyles_[ScreenModel::kMaxRows][ScreenModel::kMaxColumns] = {};
  // Whether the character in each column of the row being planned changed.
  bool changed_[ScreenModel::kMaxColumns] = {};
  bool valid_ = false;
  ScreenLayout layout_ = {0, 0, false};
  int modelColumns_ = 0;
  int modelRows_ = 0;
  int terminalColumns_ = 0;
  int terminalRows_ = 0;
};

}  // namespace termconsole
