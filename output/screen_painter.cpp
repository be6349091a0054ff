#include "screen_painter.h"

#include <curses.h>

#include "gbk.h"
#include "glyph_cells.h"
#include "glyph_widths.h"

namespace termconsole {
namespace {

constexpr int kNoticeCapacity = 128;
constexpr char32_t kHorizontalLine = U'\u2500';  // ─
// The longest run of unchanged cells the library surely writes out between changed ones rather
// than move past: shorter than the cheapest cursor move with a parameter (four bytes).
constexpr int kShortUnchangedRun = 3;

// How many cells the character starting at (x, y) takes: 2 for a whole double-byte character,
// else 1 (a half without its other half shows on its own).
int characterWidth(const ScreenModel& model, int x, int y) {
  const bool whole = model.cell(x, y).kind == CellKind::Lead && x + 1 < model.columns() &&
                     model.cell(x + 1, y).kind == CellKind::Trail;
  return whole ? 2 : 1;
}

bool isBlank(const Cell& cell) {
  return cell.kind == CellKind::Single && cell.code == ' ';
}

}  // namespace

void ScreenPainter::defineColours(int colourCount, int pairLimit) {
  styles_ = AttributeStyles(colourCount, pairLimit);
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
    cursorShown_ = -1;
  }
  for (int y = 0; y < layout_.rows; ++y) paintRow(model, y);
  if (!valid_ && layout_.notice) drawNotice(model, COLS, LINES);
  valid_ = true;
  drawCursor(model);
}

void ScreenPainter::paintRow(const ScreenModel& model, int y) {
  // Which characters changed, first: a blank may take another style only where that costs no
  // output of its own (see restyleFree).
  for (int x = 0; x < layout_.columns;) {
    const int width = characterWidth(model, x, y);
    changed_[x] = !valid_ || model.cell(x, y) != shown_[y][x] ||
                  (width == 2 && model.cell(x + 1, y) != shown_[y][x + 1]);
    if (width == 2) changed_[x + 1] = changed_[x];
    x += width;
  }
  AttributeStyles::Style before = styles_.style(ScreenModel::kStartAttribute);
  for (int x = 0; x < layout_.columns;) {
    const int width = characterWidth(model, x, y);
    const Cell& cell = model.cell(x, y);
    const AttributeStyles::Style wanted =
        isBlank(cell) ? styles_.blankStyle(cell.attribute, before) : styles_.style(cell.attribute);
    if (changed_[x] || (wanted != shownStyles_[y][x] && restyleFree(model, x, y, wanted))) {
      drawCharacter(model, x, y, width, wanted);
      shown_[y][x] = cell;
      shownStyles_[y][x] = wanted;
      if (width == 2) shown_[y][x + 1] = model.cell(x + 1, y);
    }
    before = shownStyles_[y][x];
    x += width;
  }
}

bool ScreenPainter::restyleFree(const ScreenModel& model, int x, int y,
                                const AttributeStyles::Style& wanted) const {
  // The library sends nothing for a cell whose new look it finds the same as the shown one.
  if (styles_.sameLook(wanted, shownStyles_[y][x])) return true;
  // Nor does a restyled cell cost anything when it lies in a short run of unchanged cells between
  // changed ones: the library writes such a run out anyway rather than move the cursor past it.
  int first = x;
  while (first > 0 && !changed_[first - 1]) --first;
  int end = x;
  while (end < layout_.columns && !changed_[end]) end += characterWidth(model, end, y);
  return first > 0 && end < layout_.columns && end - first <= kShortUnchangedRun;
}

void ScreenPainter::drawCharacter(const ScreenModel& model, int x, int y, int width,
                                  const AttributeStyles::Style& style) {
  const Cell& cell = model.cell(x, y);
  const attr_t attributes =
      (style.bold ? A_BOLD : A_NORMAL) | (style.reverse ? A_REVERSE : A_NORMAL);

  GlyphCells glyph = {L' ', L' '};
  if (width == 1) {
    // A half of a double-byte character without its other half holds no single byte: "?".
    glyph = {singleByteGlyph(cell.code), GlyphCells::kWide};
  } else if (x + 1 < layout_.columns) {
    const char32_t character = gbk::decodePair(cell.code);
    const GlyphWidths& widths = terminalGlyphWidths();
    glyph = doubleByteGlyph(character, widths.widthOf(character), widths.widthOf(kHorizontalLine));
  }
  // else: the character's second half lies beyond the terminal's edge; a blank holds its place.

  wchar_t text[2] = {glyph.first, L'\0'};
  cchar_t drawn;
  setcchar(&drawn, text, attributes, style.pair, nullptr);
  mvwadd_wch(stdscr, y, x, &drawn);
  if (width == 2 && glyph.second != GlyphCells::kWide && x + 1 < layout_.columns) {
    text[0] = glyph.second;
    setcchar(&drawn, text, attributes, style.pair, nullptr);
    mvwadd_wch(stdscr, y, x + 1, &drawn);
  }
}

void ScreenPainter::drawCursor(const ScreenModel& model) {
  const Position at = model.writePosition();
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
  const std::size_t capacity = terminalColumns + 1 < kNoticeCapacity
                                   ? static_cast<std::size_t>(terminalColumns + 1)
                                   : static_cast<std::size_t>(kNoticeCapacity);
  const std::size_t length =
      enlargeNotice(notice, capacity, model.columns(), model.rows(), terminalColumns, terminalRows);
  wattr_set(stdscr, A_REVERSE, 0, nullptr);
  mvwaddnstr(stdscr, terminalRows - 1, 0, notice, static_cast<int>(length));
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
}

}  // namespace termconsole
