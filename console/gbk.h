// GBK (code page 936) byte classes, and conversion between GBK characters and Unicode.
#pragma once

#include <cstdint>

namespace termconsole::gbk {

// The first byte of a double-byte character.
constexpr bool isLeadByte(unsigned char byte) {
  return byte >= 0x81 && byte <= 0xFE;
}

// A byte that may follow a lead byte.
constexpr bool isTrailByte(unsigned char byte) {
  return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

// The Unicode character of a double-byte character (lead byte high), or U+FFFD when GBK has no
// character there.
char32_t decodePair(std::uint16_t pair);

// The GBK bytes of a Unicode character: returns how many bytes were stored in `out` (1 or 2), or 0
// when GBK cannot encode it.
int encode(char32_t character, unsigned char out[2]);

}  // namespace termconsole::gbk
