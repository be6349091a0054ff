// GBK (code page 936) byte classes, and GBK characters as Unicode.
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

}  // namespace termconsole::gbk
