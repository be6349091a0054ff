/*
 * Draws a ScreenModel into the curses window stdscr, touching only characters that differ from the
 * copy kept in shown_. paint() works out the layout first and wipes the window for a full redraw
 * when the layout, the model's size or the terminal's size has changed; then come the cells, the
 * notice and the cursor. defineColours() prepares the styles that drawCharacter() looks up, so it
 * belongs before the first paint. Nothing here refreshes: the result stays in stdscr until a
 * refresh sends it.
 */
#include "screen_painter.h"

#include <curses.h>

#include <cwchar>

#include "gbk.h"
#include "glyph_cells.h"

namespace termconsole {
namespace {

constexpr int kNoticeCapacity = 128;

// How many cells the character starting at (x, y) takes: 2 for a whole double-byte character,
// else 1 (a half without its other half shows on its own).
int characterWidth(const ScreenModel& model, int x, int y) {
  // The column test comes before the read of x + 1, so a lead byte in the last column counts as a
  // lone half and no cell beyond the row is read.
  const bool whole = model.cell(x, y).kind == CellKind::Lead && x + 1 < model.columns() &&
                     model.cell(x + 1, y).kind == CellKind::Trail;
  return whole ? 2 : 1;
}

}  // namespace

void ScreenPainter::defineColours(int colourCount, int pairLimit) {
  styles_ = AttributeStyles(colourCount, pairLimit);
  // Pair 0 is the terminal's default and is not set with init_pair, so numbering starts at 1.
  for (int pair = 1; pair <= styles_.pairCount(); ++pair) {
    const AttributeStyles::PairColours colours = styles_.pairColours(pair);
    init_pair(static_cast<short>(pair), static_cast<short>(colours.foreground),
              static_cast<short>(colours.background));
  }
}

void ScreenPainter::paint(const ScreenModel& model) {
  const ScreenLayout layout = layoutFor(model.columns(), model.rows(), COLS, LINES);
  if (layout != layout_ || model.columns() != modelColumns_ || model.rows() != modelRows_ ||
      COLS != terminalColumns_ || LINES != terminalRows_) {
    valid_ = false;
  }
  if (!valid_) {
    werase(stdscr);
    layout_ = layout;
    modelColumns_ = model.columns();
    modelRows_ = model.rows();
    terminalColumns_ = COLS;
    terminalRows_ = LINES;
    // Neither 0 nor 1, so drawCursor() is sure to call curs_set again.
    cursorShown_ = -1;
  }
  for (int y = 0; y < layout_.rows; ++y) {
    for (int x = 0; x < layout_.columns;) {
      const int width = characterWidth(model, x, y);
      // Both halves are compared, since a new trail byte alone makes a different character.
      const bool changed = !valid_ || model.cell(x, y) != shown_[y][x] ||
                           (width == 2 && model.cell(x + 1, y) != shown_[y][x + 1]);
      if (changed) {
        drawCharacter(model, x, y, width);
        shown_[y][x] = model.cell(x, y);
        if (width == 2) shown_[y][x + 1] = model.cell(x + 1, y);
      }
      x += width;
    }
  }
  if (!valid_ && layout_.notice) drawNotice(model, COLS, LINES);
  // Set only now, because the cell loop and the notice test above still need to know that this is
  // a full redraw.
  valid_ = true;
  drawCursor(model);
}

void ScreenPainter::drawCharacter(const ScreenModel& model, int x, int y, int width) {
  const Cell& cell = model.cell(x, y);
  const AttributeStyles::Style& style = styles_.style(cell.attribute);
  const attr_t attributes =
      (style.bold ? A_BOLD : A_NORMAL) | (style.reverse ? A_REVERSE : A_NORMAL);

  GlyphCells glyph = {L' ', L' '};
  if (width == 1) {
    // A half of a double-byte character without its other half holds no single byte: "?".
    glyph = {singleByteGlyph(cell.code), GlyphCells::kWide};
  } else if (x + 1 < layout_.columns) {
    const char32_t character = gbk::decodePair(cell.code);
    glyph = doubleByteGlyph(character, wcwidth(static_cast<wchar_t>(character)));
  }
  // else: the character's second half lies beyond the terminal's edge; a blank holds its place.

  wchar_t text[2] = {glyph.first, L'\0'};
  cchar_t drawn;
  setcchar(&drawn, text, attributes, style.pair, nullptr);
  mvwadd_wch(stdscr, y, x, &drawn);
  // When the first glyph fills one column only, the second cell needs a glyph of its own. kWide
  // means the first already covers both, and writing into its right half would destroy it.
  if (width == 2 && glyph.second != GlyphCells::kWide && x + 1 < layout_.columns) {
    text[0] = glyph.second;
    setcchar(&drawn, text, attributes, style.pair, nullptr);
    mvwadd_wch(stdscr, y, x + 1, &drawn);
  }
}

void ScreenPainter::drawCursor(const ScreenModel& model) {
  const Position at = model.writePosition();
  // The model may be larger than the terminal, so its write position can lie outside the part
  // shown.
  const bool visible = model.cursorVisible() && at.x < layout_.columns && at.y < layout_.rows;
  if (visible) wmove(stdscr, at.y, at.x);
  // Without a cursor to show, the library need not put the terminal's cursor anywhere.
  leaveok(stdscr, visible ? FALSE : TRUE);
  if (cursorShown_ != static_cast<int>(visible)) {
    curs_set(visible ? 1 : 0);
    cursorShown_ = visible ? 1 : 0;
  }
}

void ScreenPainter::drawNotice(const ScreenModel& model, int terminalColumns, int terminalRows) {
  char notice[kNoticeCapacity];
  // One more than the terminal's columns, but no more than the buffer holds: 40 columns give 41,
  // 200 give 128.
  const std::size_t capacity = terminalColumns + 1 < kNoticeCapacity
                                   ? static_cast<std::size_t>(terminalColumns + 1)
                                   : static_cast<std::size_t>(kNoticeCapacity);
  const std::size_t length =
      enlargeNotice(notice, capacity, model.columns(), model.rows(), terminalColumns, terminalRows);
  wattr_set(stdscr, A_REVERSE, 0, nullptr);
  mvwaddnstr(stdscr, terminalRows - 1, 0, notice, static_cast<int>(length));
  // The attribute belongs to the window and would otherwise carry over into whatever is added
  // next.
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
}

}  // namespace termconsole
