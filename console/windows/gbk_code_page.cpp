// GBK characters as Unicode on Windows: code page 936 is the system's own.
#include <windows.h>

#include "gbk.h"

namespace termconsole::gbk {
namespace {

constexpr UINT kGbkCodePage = 936;
constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

char32_t decodePair(std::uint16_t pair) {
  const char in[2] = {static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)};
  // Every GBK character lies in the Basic Multilingual Plane: one UTF-16 unit.
  wchar_t out[2] = {};
  const int written = MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, in, 2, out, 2);
  if (written != 1) return kReplacement;
  return static_cast<char32_t>(out[0]);
}

}  // namespace termconsole::gbk
