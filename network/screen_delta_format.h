// The layout of a screen frame's payload: what changed on the host's screen (screen.h) since the
// last frame, for the joiner to copy into its own.
//
//   flags (1 byte, kFlag...), then the fields the flags name, in this order:
//     kFlagSize       columns (1), rows (1)
//     kFlagCursor     visible (1: 0 or 1), size (4)
//     kFlagPosition   write position: column (1), row (1)
//     kFlagAttribute  the attribute in force (2)
//     kFlagTitle      length (1), bytes (no NUL)
//   then runs of cells to the end of the payload, each:
//     row (1), column (1), cells covered (1, at least 1), then entries covering exactly that many:
//       tag (1, kTag...), attribute (2) if kTagAttribute (else the previous entry's, or
//       kPartStartAttribute for a part's first entry), repeat count (1, at least 2) if
//       kTagRepeat, code (2 if kTagWideCode, else 1).
//   An entry with kTagPair is a double-byte character's lead cell followed by its trail cell, the
//   same code and attribute: two cells.
//
// A change too large for one frame goes in several; the last has kFlagLast, and only then is the
// joiner's screen the host's again. A part for a screen that has no size yet must set one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quelmora::network::screen_delta {

inline constexpr std::uint8_t kFlagSize = 0x01;
inline constexpr std::uint8_t kFlagCursor = 0x02;
inline constexpr std::uint8_t kFlagPosition = 0x04;
inline constexpr std::uint8_t kFlagAttribute = 0x08;
inline constexpr std::uint8_t kFlagTitle = 0x10;
inline constexpr std::uint8_t kFlagLast = 0x20;
inline constexpr std::uint8_t kKnownFlags = 0x3F;

inline constexpr std::uint8_t kTagKindMask = 0x03;  // CellKind
inline constexpr std::uint8_t kTagAttribute = 0x04;
inline constexpr std::uint8_t kTagRepeat = 0x08;
inline constexpr std::uint8_t kTagPair = 0x10;
inline constexpr std::uint8_t kTagWideCode = 0x20;
inline constexpr std::uint8_t kKnownTags = 0x3F;

inline constexpr std::size_t kRunHeaderBytes = 3;
inline constexpr std::size_t kMaxRunCells = 255;
inline constexpr std::size_t kMaxRepeat = 255;
// The largest entry: tag, attribute, repeat count, wide code.
inline constexpr std::size_t kMaxEntryBytes = 6;
inline constexpr std::size_t kLargestByte = 0xFF;
// The attribute a part's first entry without kTagAttribute has.
inline constexpr std::uint16_t kPartStartAttribute = 7;

}  // namespace quelmora::network::screen_delta
