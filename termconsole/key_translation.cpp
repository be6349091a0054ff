// Terminal keys and characters turned into the console's _getch codes.
#include "key_translation.h"

#include <curses.h>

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
  const int function = static_cast<int>(key) - static_cast<int>(TerminalKey::F1);
  return {{keycode::kFunctionPrefix, keycode::kF1 + function}, 2};
}

KeyCodes codesForCharacter(char32_t character) {
  if (character == kLineFeed) return single(keycode::kEnter);
  if (character == kDelete || character == kBackspace) return single(keycode::kBackspace);
  if (character < 0x80) return single(static_cast<int>(character));
  unsigned char bytes[2];
  const int count = gbk::encode(character, bytes);
  if (count == 0) return {{0, 0}, 0};
  return {{bytes[0], count == 2 ? bytes[1] : 0}, count};
}

KeyCodes translateKey(bool isFunctionKey, std::uint32_t key) {
  if (!isFunctionKey) return codesForCharacter(key);
  struct Named {
    int cursesKey;
    TerminalKey key;
  };
  static constexpr Named kNamed[] = {
      {KEY_UP, TerminalKey::Up},        {KEY_DOWN, TerminalKey::Down},
      {KEY_LEFT, TerminalKey::Left},    {KEY_RIGHT, TerminalKey::Right},
      {KEY_HOME, TerminalKey::Home},    {KEY_END, TerminalKey::End},
      {KEY_PPAGE, TerminalKey::PageUp}, {KEY_NPAGE, TerminalKey::PageDown},
      {KEY_IC, TerminalKey::Insert},    {KEY_DC, TerminalKey::Delete},
  };
  for (const Named& named : kNamed) {
    if (key == static_cast<std::uint32_t>(named.cursesKey)) return codesForKey(named.key);
  }
  if (key == KEY_ENTER) return codesForCharacter(U'\r');
  if (key == KEY_BACKSPACE) return codesForCharacter(U'\b');
  const auto f1 = static_cast<std::uint32_t>(KEY_F(1));
  if (key >= f1 && key < f1 + 10) {
    return codesForKey(static_cast<TerminalKey>(static_cast<int>(TerminalKey::F1) + (key - f1)));
  }
  return {{0, 0}, 0};
}

}  // namespace termconsole
