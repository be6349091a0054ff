#include "frame_plan.h"

#include "gbk.h"

namespace termconsole {
namespace {

constexpr char32_t kHorizontalLine = U'\u2500';  // ─
// The longest run of unchanged cells the library surely writes out between changed ones rather
// than move past: shorter than the cheapest cursor move with a parameter (four bytes).
constexpr int kShortUnchangedRun = 3;
// The notice stands out in reverse video in the terminal's own colours.
constexpr AttributeStyles::Style kNoticeStyle = {0, false, true, false, false};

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

void Frame::clear() {
  erases_ = false;
  cursor_ = {false, 0, 0};
  runCount_ = 0;
  glyphCount_ = 0;
}

void Frame::add(int x, int y, wchar_t glyph, const AttributeStyles::Style& style) {
  GlyphRun* last = runCount_ > 0 ? &runs_[runCount_ - 1] : nullptr;
  if (last == nullptr || last->y != y || last->x + last->columns != x || last->style != style) {
    last = &runs_[runCount_++];
    *last = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0, style, glyphCount_};
  }
  glyphs_[glyphCount_++] = glyph;
  ++last->columns;
}

void FramePlanner::setStyles(const AttributeStyles& styles) {
  styles_ = styles;
  valid_ = false;
}

const Frame& FramePlanner::plan(const ScreenModel& model, int terminalColumns, int terminalRows,
                                const GlyphWidths& widths) {
  frame_->clear();
  const ScreenLayout layout =
      layoutFor(model.columns(), model.rows(), terminalColumns, terminalRows);
  if (layout != layout_ || model.columns() != modelColumns_ || model.rows() != modelRows_ ||
      terminalColumns != terminalColumns_ || terminalRows != terminalRows_) {
    valid_ = false;
  }
  if (!valid_) {
    frame_->erases_ = true;
    layout_ = layout;
    modelColumns_ = model.columns();
    modelRows_ = model.rows();
    terminalColumns_ = terminalColumns;
    terminalRows_ = terminalRows;
  }
  for (int y = 0; y < layout_.rows; ++y) planRow(model, y, widths);
  if (!valid_ && layout_.notice) addNotice(model, terminalColumns, terminalRows);
  valid_ = true;

  const Position at = model.writePosition();
  const bool visible = model.cursorVisible() && at.x < layout_.columns && at.y < layout_.rows;
  frame_->cursor_ = {visible, visible ? at.x : 0, visible ? at.y : 0};
  return *frame_;
}

void FramePlanner::planRow(const ScreenModel& model, int y, const GlyphWidths& widths) {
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
      addCharacter(model, x, y, width, wanted, widths);
      shown_[y][x] = cell;
      shownStyles_[y][x] = wanted;
      if (width == 2) shown_[y][x + 1] = model.cell(x + 1, y);
    }
    before = shownStyles_[y][x];
    x += width;
  }
}

bool FramePlanner::restyleFree(const ScreenModel& model, int x, int y,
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

void FramePlanner::addCharacter(const ScreenModel& model, int x, int y, int width,
                                const AttributeStyles::Style& style, const GlyphWidths& widths) {
  const Cell& cell = model.cell(x, y);
  if (width == 1) {
    // A half of a double-byte character without its other half holds no single byte: "?".
    frame_->add(x, y, singleByteGlyph(cell.code), style);
    return;
  }
  if (x + 1 >= layout_.columns) {
    // The character's second half lies beyond the terminal's edge: a blank holds its place.
    frame_->add(x, y, L' ', style);
    return;
  }
  const char32_t character = gbk::decodePair(cell.code);
  const GlyphCells glyph =
      doubleByteGlyph(character, widths.widthOf(character), widths.widthOf(kHorizontalLine));
  frame_->add(x, y, glyph.first, style);
  frame_->add(x + 1, y, glyph.second, style);
}

void FramePlanner::addNotice(const ScreenModel& model, int terminalColumns, int terminalRows) {
  char notice[Frame::kNoticeCapacity];
  const std::size_t capacity = terminalColumns + 1 < Frame::kNoticeCapacity
                                   ? static_cast<std::size_t>(terminalColumns + 1)
                                   : static_cast<std::size_t>(Frame::kNoticeCapacity);
  const std::size_t length =
      enlargeNotice(notice, capacity, model.columns(), model.rows(), terminalColumns, terminalRows);
  for (std::size_t i = 0; i < length; ++i) {
    frame_->add(static_cast<int>(i), terminalRows - 1, static_cast<wchar_t>(notice[i]),
                kNoticeStyle);
  }
}

}  // namespace termconsole
