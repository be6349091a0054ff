// Terminal keys and characters turned into the console's _getch codes.
#include "key_translation.h"

#include "gbk.h"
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
  switch (key) {
    case TerminalKey::Up:
      return extended(keycode::kUp);
    case TerminalKey::Down:
      return extended(keycode::kDown);
    case TerminalKey::Left:
      return extended(keycode::kLeft);
    case TerminalKey::Right:
      return extended(keycode::kRight);
    case TerminalKey::Home:
      return extended(keycode::kHome);
    case TerminalKey::End:
      return extended(keycode::kEnd);
    case TerminalKey::PageUp:
      return extended(keycode::kPageUp);
    case TerminalKey::PageDown:
      return extended(keycode::kPageDown);
    case TerminalKey::Insert:
      return extended(keycode::kInsert);
    case TerminalKey::Delete:
      return extended(keycode::kDelete);
    default:
      break;
  }
  // Whatever the switch did not name is taken as a function key and placed by its distance from
  // F1: the enumerator two after F1 gives kF1 + 2. This needs the function keys to be consecutive
  // both in TerminalKey and in the key codes.
  const int function = static_cast<int>(key) - static_cast<int>(TerminalKey::F1);
  return {{keycode::kFunctionPrefix, keycode::kF1 + function}, 2};
}

KeyCodes codesForCharacter(char32_t character) {
  // Terminals differ in whether Backspace sends 0x7F or 0x08, so both give one code. These tests
  // must precede the ASCII one, which would pass the three characters through unchanged.
  if (character == kLineFeed) return single(keycode::kEnter);
  if (character == kDelete || character == kBackspace) return single(keycode::kBackspace);
  if (character < 0x80) return single(static_cast<int>(character));
  unsigned char bytes[2];
  const int count = gbk::encode(character, bytes);
  if (count == 0) return {{0, 0}, 0};
  // The lead byte goes first and the trail byte second, the order in which getInput in main.cpp
  // expects them.
  return {{bytes[0], count == 2 ? bytes[1] : 0}, count};
}

}  // namespace termconsole
