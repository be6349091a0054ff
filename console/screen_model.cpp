/*
 * Feeds bytes one at a time through put, which acts on control characters, holds back a GBK lead
 * byte until its partner comes, and passes characters to putSingle or putPair. Those write through
 * store, which keeps double-byte characters whole, and then advance, which wraps and scrolls. The
 * held lead byte is state shared between calls, so moving the write position or resizing first
 * flushes it as a character of its own. Blank cells take the attribute in force at that moment,
 * which makes the order of attribute changes and clearing matter.
 */
#include "screen_model.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "gbk.h"

namespace termconsole {
namespace {

constexpr int kTabStop = 8;

}  // namespace

void ScreenModel::reset() {
  columns_ = kDefaultColumns;
  rows_ = kDefaultRows;
  attribute_ = kStartAttribute;
  pendingLead_ = -1;
  cursorVisible_ = true;
  cursorSize_ = kStartCursorSize;
  title_[0] = '\0';
  window_ = {0, 0, kDefaultColumns - 1, kDefaultRows - 1};
  // Blanks the full capacity, not just the default size, and only after attribute_ is set, since
  // blank() reads it.
  for (auto& row : cells_) std::fill(std::begin(row), std::end(row), blank());
  x_ = 0;
  y_ = 0;
}

void ScreenModel::write(const char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) put(static_cast<unsigned char>(bytes[i]));
}

void ScreenModel::put(unsigned char byte) {
  if (pendingLead_ >= 0) {
    const auto lead = static_cast<unsigned char>(pendingLead_);
    pendingLead_ = -1;
    if (gbk::isTrailByte(byte)) {
      putPair(static_cast<std::uint16_t>(lead << 8 | byte));
      return;
    }
    // The present byte is still handled below: 0x81 followed by a line feed stores 0x81 alone and
    // then starts a new row.
    putSingle(lead);  // a lead byte without a trail byte stands alone
  }
  switch (byte) {
    case '\b':
      // At column 0 a backspace stays put; it neither climbs to the row above nor erases a cell.
      x_ = std::max(0, x_ - 1);
      return;
    case '\t':
      putTab();
      return;
    case '\r':
      x_ = 0;
      return;
    case '\n':
      newLine();
      return;
    case '\a':
      return;
    default:
      break;
  }
  if (gbk::isLeadByte(byte)) {
    pendingLead_ = byte;
    return;
  }
  putSingle(byte);
}

bool ScreenModel::setWritePosition(int x, int y) {
  if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return false;
  // Flushed while x_ and y_ still hold the old place; otherwise the waiting byte would pair with
  // the first byte written at the new one.
  flushPendingLead();
  x_ = x;
  y_ = y;
  return true;
}

bool ScreenModel::setBufferSize(int columns, int rows) {
  if (columns < 1 || rows < 1 || columns > kMaxColumns || rows > kMaxRows) return false;
  flushPendingLead();
  for (int y = 0; y < kMaxRows; ++y) {
    for (int x = 0; x < kMaxColumns; ++x) {
      // Cells outside the new size are blanked now, so a later enlargement uncovers blanks and not
      // old text.
      if (y >= rows || x >= columns) cells_[y][x] = blank();
    }
    // A double-byte character cut by the new right edge loses its first half too.
    if (y < rows && cells_[y][columns - 1].kind == CellKind::Lead) cells_[y][columns - 1] = blank();
  }
  columns_ = columns;
  rows_ = rows;
  x_ = std::min(x_, columns_ - 1);
  y_ = std::min(y_, rows_ - 1);
  return true;
}

bool ScreenModel::setWindow(const WindowRect& window) {
  // The limit is the fixed capacity, not the present buffer, so a window may be set before the
  // buffer is enlarged to hold it.
  if (window.left < 0 || window.top < 0 || window.left > window.right ||
      window.top > window.bottom || window.right >= kMaxColumns || window.bottom >= kMaxRows) {
    return false;
  }
  window_ = window;
  return true;
}

void ScreenModel::clear() {
  pendingLead_ = -1;
  for (int y = 0; y < rows_; ++y) std::fill(cells_[y], cells_[y] + columns_, blank());
  x_ = 0;
  y_ = 0;
}

void ScreenModel::setCursor(bool visible, std::uint32_t size) {
  cursorVisible_ = visible;
  cursorSize_ = size;
}

void ScreenModel::setTitle(const char* title) {
  std::strncpy(title_, title, kMaxTitleBytes);
  // strncpy adds no terminator when the title has 255 bytes or more, so the last byte is set here
  // and a longer title is cut.
  title_[kMaxTitleBytes] = '\0';
}

bool ScreenModel::setCell(int x, int y, const Cell& cell) {
  if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return false;
  cells_[y][x] = cell;
  return true;
}

void ScreenModel::flushPendingLead() {
  if (pendingLead_ < 0) return;
  const auto lead = static_cast<unsigned char>(pendingLead_);
  pendingLead_ = -1;
  putSingle(lead);
}

void ScreenModel::putSingle(unsigned char byte) {
  store(x_, y_, {byte, attribute_, CellKind::Single});
  advance(1);
}

void ScreenModel::putPair(std::uint16_t pair) {
  if (x_ == columns_ - 1) {
    // No room for both halves: the console pads the last column and starts the next row.
    store(x_, y_, blank());
    newLine();
  }
  store(x_, y_, {pair, attribute_, CellKind::Lead});
  store(x_ + 1, y_, {pair, attribute_, CellKind::Trail});
  advance(2);
}

void ScreenModel::putTab() {
  // The console fills the gap to the next tab stop with blanks in the attribute in force.
  const int stop = (x_ / kTabStop + 1) * kTabStop;
  // At column 5 the stop is 8 and three blanks are stored. With 47 columns, column 42 aims for 48
  // but ends at 47, and advance then starts the next row.
  const int end = std::min(stop, columns_);
  for (int x = x_; x < end; ++x) store(x, y_, blank());
  advance(end - x_);
}

void ScreenModel::store(int x, int y, Cell cell) {
  // Looks at the old cell before overwriting it. The orphaned half becomes a space but keeps its
  // own attribute, so its background doesn't change.
  const Cell old = cells_[y][x];
  if (old.kind == CellKind::Lead && x + 1 < columns_ && cells_[y][x + 1].kind == CellKind::Trail) {
    cells_[y][x + 1] = {' ', cells_[y][x + 1].attribute, CellKind::Single};
  } else if (old.kind == CellKind::Trail && x > 0 && cells_[y][x - 1].kind == CellKind::Lead) {
    cells_[y][x - 1] = {' ', cells_[y][x - 1].attribute, CellKind::Single};
  }
  cells_[y][x] = cell;
}

void ScreenModel::advance(int width) {
  x_ += width;
  // Writing into the last column moves the write position to the start of the next row at once.
  if (x_ >= columns_) newLine();
}

void ScreenModel::newLine() {
  x_ = 0;
  if (++y_ == rows_) {
    scrollUp();
    y_ = rows_ - 1;
  }
}

void ScreenModel::scrollUp() {
  // Copies from the top down, so each row is read before it is overwritten.
  for (int y = 1; y < rows_; ++y) std::copy(cells_[y], cells_[y] + columns_, cells_[y - 1]);
  std::fill(cells_[rows_ - 1], cells_[rows_ - 1] + columns_, blank());
}

}  // namespace termconsole
