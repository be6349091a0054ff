#include "gbk.h"

#include <iconv.h>

#include <cstddef>

namespace termconsole::gbk {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Opened on first use and kept for the whole run: iconv() itself then allocates nothing, which
// keeps screen updates free of heap traffic.
iconv_t toUnicode() {
  static iconv_t handle = iconv_open("UTF-32LE", "GBK");
  return handle;
}

bool usable(iconv_t handle) {
  return handle != reinterpret_cast<iconv_t>(-1);
}

}  // namespace

char32_t decodePair(std::uint16_t pair) {
  iconv_t handle = toUnicode();
  if (!usable(handle)) return kReplacement;
  char in[2] = {static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)};
  unsigned char out[4] = {};
  char* inPtr = in;
  char* outPtr = reinterpret_cast<char*>(out);
  std::size_t inLeft = sizeof in;
  std::size_t outLeft = sizeof out;
  iconv(handle, nullptr, nullptr, nullptr, nullptr);
  if (iconv(handle, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
      outLeft != 0) {
    return kReplacement;
  }
  return static_cast<char32_t>(out[0]) | static_cast<char32_t>(out[1]) << 8 |
         static_cast<char32_t>(out[2]) << 16 | static_cast<char32_t>(out[3]) << 24;
}

}  // namespace termconsole::gbk
