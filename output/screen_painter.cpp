/*
 * Carries a planned frame into ncurses' stdscr. `defineColours` sets up the pairs and gives the
 * planner the matching styles; after that each `paint` has the planner compare the model with the
 * current terminal size and glyph widths, and `draw` writes the resulting runs before placing the
 * cursor.
 */
#include "screen_painter.h"

#include <curses.h>

namespace termconsole {
namespace {

attr_t cursesAttributes(const AttributeStyles::Style& style) {
  return (style.bold ? A_BOLD : A_NORMAL) | (style.reverse ? A_REVERSE : A_NORMAL) |
         (style.underline ? A_UNDERLINE : A_NORMAL) | (style.blink ? A_BLINK : A_NORMAL);
}

void definePair(int pair, const AttributeStyles::PairColours& colours) {
#if defined(NCURSES_EXT_COLORS)
  // Direct colours are numbers far beyond a short.
  init_extended_pair(pair, colours.foreground, colours.background);
#else
  init_pair(static_cast<short>(pair), static_cast<short>(colours.foreground),
            static_cast<short>(colours.background));
#endif
}

}  // namespace

void ScreenPainter::defineColours(const ColourModel& model, int pairLimit) {
  const AttributeStyles styles(model, pairLimit);
  // Pairs start at 1 because ncurses keeps pair 0 for the default colours.
  for (int pair = 1; pair <= styles.pairCount(); ++pair) definePair(pair, styles.pairColours(pair));
  planner_.setStyles(styles);
}

void ScreenPainter::paint(const ScreenModel& model) {
  draw(planner_.plan(model, COLS, LINES, terminalGlyphWidths()));
}

void ScreenPainter::draw(const Frame& frame) {
  if (frame.erases()) {
    werase(stdscr);
    // -1 matches neither visibility, so `placeCursor` calls curs_set again after an erase.
    cursorShown_ = -1;
  }
  for (int i = 0; i < frame.runCount(); ++i) {
    const GlyphRun& run = frame.run(i);
    const attr_t attributes = cursesAttributes(run.style);
    for (int column = 0; column < run.columns; ++column) {
      const wchar_t text[2] = {frame.glyph(run, column), L'\0'};
      if (text[0] == GlyphCells::kWide) continue;  // the glyph before covers this column
      cchar_t drawn;
      setcchar(&drawn, text, attributes, run.style.pair, nullptr);
      // Each glyph is placed by its own coordinates, so the column does not depend on how far the
      // library advanced after the last one.
      mvwadd_wch(stdscr, run.y, run.x + column, &drawn);
    }
  }
  // Must follow the runs, since every glyph added moves the library's cursor.
  placeCursor(frame.cursor());
}

void ScreenPainter::placeCursor(const Frame::Cursor& cursor) {
  if (cursor.visible) wmove(stdscr, cursor.y, cursor.x);
  // Without a cursor to show, the library need not put the terminal's cursor anywhere.
  leaveok(stdscr, cursor.visible ? FALSE : TRUE);
  if (cursorShown_ != static_cast<int>(cursor.visible)) {
    curs_set(cursor.visible ? 1 : 0);
    cursorShown_ = cursor.visible ? 1 : 0;
  }
}

}  // namespace termconsole
