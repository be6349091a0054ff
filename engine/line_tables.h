// Tables over 9-bit masks of a 3 x 3 array (bit 3 * row + column): the cells of a small grid, or
// the small grids of the big board. Made at compile time from the rules room's lines and free
// choice, so that nothing is set up at run time and the rules are the game's own.
#pragma once

#include <array>
#include <cstdint>

#ifdef _MSC_VER
#include <intrin.h>
#endif

#include "board_terms.h"
#include "free_choice.h"
#include "lines_of_three.h"

namespace quelmora::engine {

using Mask = rules::PlaceSet;

constexpr Mask kAllNine = rules::kEveryPlace;

// The eight lines: three rows, three columns, two diagonals.
inline constexpr std::array<Mask, 8> kLines = rules::kAllLines;

constexpr Mask bit(int index) {
  return static_cast<Mask>(1u << index);
}

// The lowest index set in a mask that is not 0.
inline int lowestIndex(Mask mask) {
#ifdef _MSC_VER
  unsigned long index = 0;
  _BitScanForward(&index, mask);
  return static_cast<int>(index);
#else
  return __builtin_ctz(mask);
#endif
}

namespace detail {

constexpr std::array<bool, 512> makeHasLine() {
  std::array<bool, 512> table{};
  for (int mask = 0; mask < 512; ++mask) {
    table[static_cast<std::size_t>(mask)] = rules::hasLine(static_cast<Mask>(mask));
  }
  return table;
}

constexpr std::array<Mask, 512> makeCompleting() {
  std::array<Mask, 512> table{};
  for (int mask = 0; mask < 512; ++mask) {
    for (Mask line : kLines) {
      if (rules::countOf(static_cast<Mask>(mask & line)) == 2) {
        table[mask] = static_cast<Mask>(table[mask] | (line & ~mask));
      }
    }
  }
  return table;
}

// For each mask, its set indices from the lowest up, padded to nine.
constexpr std::array<std::array<std::uint8_t, 9>, 512> makeIndices() {
  std::array<std::array<std::uint8_t, 9>, 512> table{};
  for (int mask = 0; mask < 512; ++mask) {
    int count = 0;
    for (int index = 0; index < 9; ++index) {
      if (mask & (1 << index)) table[mask][count++] = static_cast<std::uint8_t>(index);
    }
  }
  return table;
}

constexpr std::array<std::uint8_t, 512> makeCounts() {
  std::array<std::uint8_t, 512> table{};
  for (int mask = 0; mask < 512; ++mask) {
    table[static_cast<std::size_t>(mask)] =
        static_cast<std::uint8_t>(rules::countOf(static_cast<Mask>(mask)));
  }
  return table;
}

inline constexpr std::array<bool, 512> kHasLine = makeHasLine();
inline constexpr std::array<std::uint8_t, 512> kCounts = makeCounts();
inline constexpr std::array<Mask, 512> kCompleting = makeCompleting();
inline constexpr std::array<std::array<std::uint8_t, 9>, 512> kIndices = makeIndices();

}  // namespace detail

// A table, since without a processor-specific build the builtin is a library call.
inline int popCount(Mask mask) {
  return detail::kCounts[mask];
}

// The set indices of a mask, from the lowest up; those past its count are 0.
inline const std::array<std::uint8_t, 9>& indicesOf(Mask mask) {
  return detail::kIndices[mask];
}

// The index of the `n`th (from 0) set bit of `mask`, which has more than `n`.
inline int nthIndex(Mask mask, int n) {
  return detail::kIndices[mask][static_cast<std::size_t>(n)];
}

// Whether the mask holds a whole line.
inline bool hasLine(Mask mask) {
  return detail::kHasLine[mask];
}

// The cells outside `mask` that would complete a line of it (not only the empty ones).
inline Mask completingCells(Mask mask) {
  return detail::kCompleting[mask];
}

// The grids a free cursor can reach when `open` are the open grids (0 when none is).
inline Mask freeReach(Mask open) {
  return rules::kFreeReach[open];
}

}  // namespace quelmora::engine
