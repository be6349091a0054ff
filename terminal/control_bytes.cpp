/*
 * Turns a terminfo string into the plain bytes to send, dropping the padding delays that tputs
 * would otherwise interpret.
 */
#include "control_bytes.h"

#include <cstdint>

namespace termconsole {
namespace {

// The length of a padding delay "$<digits, '.', '*', '/'>" starting at `text`, or 0 when none
// starts there.
std::size_t paddingLength(const char* text) {
  if (text[0] != '$' || text[1] != '<') return 0;
  std::size_t length = 2;
  while (text[length] != '\0' && text[length] != '>') {
    const char c = text[length];
    const bool delayCharacter = (c >= '0' && c <= '9') || c == '.' || c == '*' || c == '/';
    // Not a delay after all: 0 makes the caller copy the "$" as ordinary text.
    if (!delayCharacter) return 0;
    ++length;
  }
  // "$<50/>" gives 6, closing bracket included; an unclosed "$<50" gives 0 and is kept.
  return text[length] == '>' ? length + 1 : 0;
}

}  // namespace

bool absentCapability(const char* capability) {
  // tigetstr returns -1 cast to a pointer for a name that is no string capability.
  return capability == nullptr ||
         reinterpret_cast<std::uintptr_t>(capability) == static_cast<std::uintptr_t>(-1);
}

std::size_t stripPadding(const char* capability, char* out) {
  if (absentCapability(capability)) return 0;
  std::size_t written = 0;
  for (const char* c = capability; *c != '\0';) {
    const std::size_t padding = paddingLength(c);
    if (padding > 0) {
      c += padding;
      continue;
    }
    // With a null `out` this only measures; otherwise `out` needs room for the result, which gets
    // no terminating null.
    if (out != nullptr) out[written] = *c;
    ++written;
    ++c;
  }
  return written;
}

}  // namespace termconsole
