// The one rule both the record checks and the screen checks need: three in a row on a 3 x 3 array.
#pragma once

namespace quelmora::fuzz {

// Whether `cells` holds a row, a column or a diagonal of three `player`s.
inline bool hasLine(const int (&cells)[3][3], int player) {
  auto is = [&](int row, int column) { return cells[row][column] == player; };
  for (int i = 0; i < 3; ++i) {
    if (is(i, 0) && is(i, 1) && is(i, 2)) return true;
    if (is(0, i) && is(1, i) && is(2, i)) return true;
  }
  return (is(0, 0) && is(1, 1) && is(2, 2)) || (is(0, 2) && is(1, 1) && is(2, 0));
}

}  // namespace quelmora::fuzz
