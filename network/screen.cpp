// The screen's values, each change checked against its size.
#include "screen.h"

#include <algorithm>
#include <cstring>

namespace quelmora::network {

// Keeps the screen's state within its fixed arrays: a size or position that does not fit is
// refused before anything is written. resize sets the bounds that setCell and setWritePosition
// check against, so it has to come first; on a screen 0 by 0 both refuse everything.
bool Screen::resize(int columns, int rows) {
  if (columns < 1 || rows < 1 || columns > kMaxColumns || rows > kMaxRows) return false;
  columns_ = columns;
  rows_ = rows;
  // Shrinking from 80 to 40 columns moves a write position in column 79 to column 39.
  writeColumn_ = std::min(writeColumn_, columns_ - 1);
  writeRow_ = std::min(writeRow_, rows_ - 1);
  return true;
}

bool Screen::setCell(int x, int y, const ScreenCell& cell) {
  if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return false;
  cells_[y][x] = cell;
  return true;
}

bool Screen::setWritePosition(int x, int y) {
  if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return false;
  writeColumn_ = x;
  writeRow_ = y;
  return true;
}

void Screen::setCursor(bool visible, std::uint32_t size) {
  cursorVisible_ = visible;
  cursorSize_ = size;
}

void Screen::setTitle(const char* title) {
  std::strncpy(title_, title, kMaxTitleBytes);
  // strncpy writes no terminator when the title fills all kMaxTitleBytes.
  title_[kMaxTitleBytes] = '\0';
}

bool sameScreen(const Screen& a, const Screen& b) {
  // Equal sizes let one pair of loop bounds serve both screens; cells left over beyond the size
  // are not compared.
  if (a.columns() != b.columns() || a.rows() != b.rows()) return false;
  for (int y = 0; y < a.rows(); ++y) {
    for (int x = 0; x < a.columns(); ++x) {
      if (a.cell(x, y) != b.cell(x, y)) return false;
    }
  }
  return std::strcmp(a.title(), b.title()) == 0 && a.cursorVisible() == b.cursorVisible() &&
         a.cursorSize() == b.cursorSize() && a.writeColumn() == b.writeColumn() &&
         a.writeRow() == b.writeRow() && a.attribute() == b.attribute();
}

}  // namespace quelmora::network
