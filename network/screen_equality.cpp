// Two console models compared as screen sync copies them.
#include "screen_equality.h"

#include <cstring>

namespace quelmora::network {

// Settles the cheap question of size first, then compares row by row and stops at the first
// differing cell, leaving the title, cursor and attribute for last.
bool sameScreen(const termconsole::ScreenModel& a, const termconsole::ScreenModel& b) {
  // The loops take their bounds from `a` but index both models.
  if (a.columns() != b.columns() || a.rows() != b.rows()) return false;
  for (int y = 0; y < a.rows(); ++y) {
    for (int x = 0; x < a.columns(); ++x) {
      if (a.cell(x, y) != b.cell(x, y)) return false;
    }
  }
  return std::strcmp(a.title(), b.title()) == 0 && a.cursorVisible() == b.cursorVisible() &&
         a.cursorSize() == b.cursorSize() && a.writePosition().x == b.writePosition().x &&
         a.writePosition().y == b.writePosition().y && a.attribute() == b.attribute();
}

}  // namespace quelmora::network
