// Terminal keys and characters turned into the console's _getch codes.
#include "key_translation.h"

#include "key_codes.h"

namespace termconsole {
namespace {

constexpr char32_t kBackspace = 0x08;
constexpr char32_t kLineFeed = 0x0A;
constexpr char32_t kDelete = 0x7F;

constexpr KeyCodes single(int code) {
  return {{code, 0}, 1};
}

constexpr KeyCodes extended(int code) {
  return {{keycode::kExtendedPrefix, code}, 2};
}

}  // namespace

KeyCodes codesForKey(TerminalKey key) {
  // The second codes of the arrow and editing keys, in the order of TerminalKey.
  constexpr int kExtendedCodes[] = {
      keycode::kUp,  keycode::kDown,   keycode::kLeft,     keycode::kRight,  keycode::kHome,
      keycode::kEnd, keycode::kPageUp, keycode::kPageDown, keycode::kInsert, keycode::kDelete};
  const int index = static_cast<int>(key);
  const int function = index - static_cast<int>(TerminalKey::F1);
  if (function < 0) return extended(kExtendedCodes[index]);
  return {{keycode::kFunctionPrefix, keycode::kF1 + function}, 2};
}

KeyCodes codesForCharacter(char32_t character) {
  if (character == kLineFeed) return single(keycode::kEnter);
  if (character == kDelete || character == kBackspace) return single(keycode::kBackspace);
  if (character < 0x80) return single(static_cast<int>(character));
  return single(keycode::kNonAsciiCharacter);
}

}  // namespace termconsole
