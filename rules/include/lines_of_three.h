// Lines of three in a 3 x 3 array, alike on a small grid (the cells of one player's stones) and on
// the big board (the grids one player has won): the eight lines, and which one is reported when a
// place completes several.
#pragma once

#include <array>
#include <cstdint>

#include "board_terms.h"

namespace quelmora::rules {

// A line as the game reports it: by the numbers its line check returns.
enum class LineKind : std::uint8_t {
  kNone = 0,
  kColumn = 1,        // the column through the place
  kRow = 2,           // the row through the place
  kMainDiagonal = 3,  // (0, 0), (1, 1), (2, 2)
  kAntiDiagonal = 4,  // (0, 2), (1, 1), (2, 0)
};

// The order in which the lines through a place are looked for: the first complete one is the line
// reported, and the only one a won grid shows in its winner's colour. Both diagonals count from any
// place, also one that lies on neither.
inline constexpr LineKind kLineOrder[] = {LineKind::kColumn, LineKind::kRow,
                                          LineKind::kMainDiagonal, LineKind::kAntiDiagonal};

// A line's three places in the order the game walks them: the first, then two steps of `rowStep`
// rows and `columnStep` columns.
template <typename Of>
struct Line {
  Place<Of> first;
  int rowStep = 0;
  int columnStep = 0;

  constexpr Place<Of> at(int step) const {
    return Place<Of>::at(first.row() + step * rowStep, first.column() + step * columnStep);
  }
  constexpr PlaceSet places() const {
    return static_cast<PlaceSet>(setOf(at(0)) | setOf(at(1)) | setOf(at(2)));
  }
};

// The line of `kind` (not kNone) through `through`.
template <typename Of>
constexpr Line<Of> lineOf(LineKind kind, Place<Of> through) {
  switch (kind) {
    case LineKind::kColumn:
      return {Place<Of>::at(0, through.column()), 1, 0};
    case LineKind::kRow:
      return {Place<Of>::at(through.row(), 0), 0, 1};
    case LineKind::kMainDiagonal:
      return {Place<Of>::at(0, 0), 1, 1};
    default:
      return {Place<Of>::at(0, 2), 1, -1};
  }
}

// The first line in kLineOrder through `through` whose three places are all in `held`; kNone when
// none is.
template <typename Of>
constexpr LineKind firstLine(PlaceSet held, Place<Of> through) {
  for (LineKind kind : kLineOrder) {
    const PlaceSet line = lineOf(kind, through).places();
    if ((held & line) == line) return kind;
  }
  return LineKind::kNone;
}

namespace detail {

// Rows first, then columns, then the two diagonals; the same lines for either array.
constexpr std::array<PlaceSet, 8> makeAllLines() {
  std::array<PlaceSet, 8> lines{};
  for (int i = 0; i < 3; ++i) {
    lines[static_cast<std::size_t>(i)] = lineOf(LineKind::kRow, Cell::at(i, 0)).places();
    lines[static_cast<std::size_t>(3 + i)] = lineOf(LineKind::kColumn, Cell::at(0, i)).places();
  }
  lines[6] = lineOf(LineKind::kMainDiagonal, Cell{}).places();
  lines[7] = lineOf(LineKind::kAntiDiagonal, Cell{}).places();
  return lines;
}

}  // namespace detail

// Every line of a 3 x 3 array, by the places it holds.
inline constexpr std::array<PlaceSet, 8> kAllLines = detail::makeAllLines();

// Whether `held` holds a whole line.
constexpr bool hasLine(PlaceSet held) {
  for (PlaceSet line : kAllLines) {
    if ((held & line) == line) return true;
  }
  return false;
}

}  // namespace quelmora::rules
