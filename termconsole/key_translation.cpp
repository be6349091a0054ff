#include "key_translation.h"

#include <curses.h>

#include "gbk.h"
#include "key_codes.h"

namespace termconsole {
namespace {

constexpr KeyCodes kNoKey = {{0, 0}, 0};
constexpr int kLineFeed = 10;
constexpr int kLastAscii = 0x7F;
constexpr int kFunctionKeys = 10;  // F1 to F10 have console codes; F11 and up come differently

constexpr KeyCodes single(int code) {
  return {{code, 0}, 1};
}
constexpr KeyCodes extended(int code) {
  return {{keycode::kExtendedPrefix, code}, 2};
}

struct NamedKey {
  int cursesKey;
  KeyCodes codes;
};

constexpr NamedKey kNamedKeys[] = {
    {KEY_UP, extended(keycode::kUp)},        {KEY_DOWN, extended(keycode::kDown)},
    {KEY_LEFT, extended(keycode::kLeft)},    {KEY_RIGHT, extended(keycode::kRight)},
    {KEY_HOME, extended(keycode::kHome)},    {KEY_END, extended(keycode::kEnd)},
    {KEY_PPAGE, extended(keycode::kPageUp)}, {KEY_NPAGE, extended(keycode::kPageDown)},
    {KEY_IC, extended(keycode::kInsert)},    {KEY_DC, extended(keycode::kDelete)},
    {KEY_ENTER, single(keycode::kEnter)},    {KEY_BACKSPACE, single(keycode::kBackspace)},
};

KeyCodes translateFunctionKey(std::uint32_t key) {
  for (const NamedKey& named : kNamedKeys) {
    if (key == static_cast<std::uint32_t>(named.cursesKey)) return named.codes;
  }
  const auto firstFunction = static_cast<std::uint32_t>(KEY_F(1));
  if (key >= firstFunction && key < firstFunction + kFunctionKeys) {
    return {{keycode::kFunctionPrefix, keycode::kF1 + static_cast<int>(key - firstFunction)}, 2};
  }
  return kNoKey;
}

KeyCodes translateCharacter(std::uint32_t character) {
  // The terminal sends Enter as a carriage return; a terminal still translating it sends a line
  // feed. The console gives 13 for both.
  if (character == kLineFeed) return single(keycode::kEnter);
  if (character <= kLastAscii) return single(static_cast<int>(character));
  unsigned char bytes[2];
  const int count = gbk::encode(static_cast<char32_t>(character), bytes);
  if (count == 0) return kNoKey;
  return {{bytes[0], count == 2 ? bytes[1] : 0}, count};
}

}  // namespace

KeyCodes translateKey(bool isFunctionKey, std::uint32_t key) {
  return isFunctionKey ? translateFunctionKey(key) : translateCharacter(key);
}

}  // namespace termconsole
