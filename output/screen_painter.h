// Draws the console model on the terminal library's screen, cell by cell, sending only what
// changed: it keeps a copy of the cells it drew last and redraws only the characters that differ
// (the library's refresh then sends only the terminal cells that differ in turn). Nothing is
// allocated while drawing.
#pragma once

#include "colour_mapping.h"
#include "screen_layout.h"
#include "screen_model.h"

namespace termconsole {

class ScreenPainter {
 public:
  ScreenPainter() : styles_(0, 0) {}

  // Once the library has started, with its COLORS and COLOR_PAIRS: gives out and defines the
  // colour pairs.
  void defineColours(int colourCount, int pairLimit);

  // The next paint draws everything again: after a resize, after being suspended, or when the
  // terminal's content is unknown.
  void invalidate() { valid_ = false; }

  // Draws what changed into the library's screen (stdscr); the caller refreshes the terminal.
  void paint(const ScreenModel& model);

 private:
  void paintRow(const ScreenModel& model, int y);
  // Whether drawing the unchanged character at (x, y) again in `wanted` costs no output.
  bool restyleFree(const ScreenModel& model, int x, int y,
                   const AttributeStyles::Style& wanted) const;
  // Draws the character starting at (x, y), `width` cells of the console, in `style`.
  void drawCharacter(const ScreenModel& model, int x, int y, int width,
                     const AttributeStyles::Style& style);
  void drawCursor(const ScreenModel& model);
  void drawNotice(const ScreenModel& model, int terminalColumns, int terminalRows);

  AttributeStyles styles_;
  Cell shown_[ScreenModel::kMaxRows][ScreenModel::kMaxColumns] = {};
  // The style each character was drawn in: a blank's follows the cell before it.
  AttributeStyles::Style shownStyles_[ScreenModel::kMaxRows][ScreenModel::kMaxColumns] = {};
  // Whether the character in each column of the row being painted changed.
  bool changed_[ScreenModel::kMaxColumns] = {};
  bool valid_ = false;
  ScreenLayout layout_ = {0, 0, false};
  int modelColumns_ = 0;
  int modelRows_ = 0;
  int terminalColumns_ = 0;
  int terminalRows_ = 0;
  int cursorShown_ = -1;  // the visibility last set, or -1 when unknown
};

}  // namespace termconsole
