// Key events turned into _getch codes.
#include "key_events.h"

#include <optional>

#include "key_codes.h"

namespace termconsole::windows_console {
namespace {

constexpr KeyCodes single(int code) {
  return {{code, 0}, 1};
}

constexpr KeyCodes extended(int code) {
  return {{keycode::kExtendedPrefix, code}, 2};
}

bool highSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool lowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The codes of the keys that type no character, or type one the game knows them by otherwise.
std::optional<KeyCodes> namedKey(std::uint16_t virtualKey) {
  switch (virtualKey) {
    case virtual_key::kUp:
      return extended(keycode::kUp);
    case virtual_key::kDown:
      return extended(keycode::kDown);
    case virtual_key::kLeft:
      return extended(keycode::kLeft);
    case virtual_key::kRight:
      return extended(keycode::kRight);
    case virtual_key::kHome:
      return extended(keycode::kHome);
    case virtual_key::kEnd:
      return extended(keycode::kEnd);
    case virtual_key::kPageUp:
      return extended(keycode::kPageUp);
    case virtual_key::kPageDown:
      return extended(keycode::kPageDown);
    case virtual_key::kInsert:
      return extended(keycode::kInsert);
    case virtual_key::kDelete:
      return extended(keycode::kDelete);
    // Enter types a carriage return or, on some consoles, a line feed: 13 either way.
    case virtual_key::kEnter:
      return single(keycode::kEnter);
    case virtual_key::kEscape:
      return single(keycode::kEscape);
    case virtual_key::kBackspace:
      return single(keycode::kBackspace);
    case virtual_key::kTab:
      return single(keycode::kTab);
    default:
      break;
  }
  if (virtualKey >= virtual_key::kF1 && virtualKey <= virtual_key::kF10) {
    return KeyCodes{{keycode::kFunctionPrefix, keycode::kF1 + (virtualKey - virtual_key::kF1)}, 2};
  }
  return std::nullopt;
}

}  // namespace

void KeyEvents::take(const KeyEvent& event, std::deque<KeyCodes>& keys) {
  // A character typed on the keypad with Alt held comes when Alt is let go.
  const bool typedWithAlt = !event.down && event.virtualKey == virtual_key::kAlt;
  if (!event.down && !typedWithAlt) return;
  std::optional<KeyCodes> codes = typedWithAlt ? std::nullopt : namedKey(event.virtualKey);
  if (!codes) {
    const char16_t unit = event.character;
    const bool restOfCharacter = afterHighSurrogate_ && lowSurrogate(unit);
    afterHighSurrogate_ = highSurrogate(unit);
    if (unit == 0 || restOfCharacter) return;
    codes = unit < 0x80 ? single(unit) : single(keycode::kNonAsciiCharacter);
  } else {
    afterHighSurrogate_ = false;
  }
  const int presses = event.repeats == 0 ? 1 : event.repeats;
  for (int i = 0; i < presses; ++i) keys.push_back(*codes);
}

}  // namespace termconsole::windows_console
