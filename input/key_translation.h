// The console's _getch codes for what a terminal sends: the keys its escape sequences name, and
// the characters of the locale it types.
#pragma once

#include "console_backend.h"

namespace termconsole {

// Keys that arrive as escape sequences and have a console code. The function keys F1 to F10 follow
// one another, so that F1 + n - 1 is Fn.
enum class TerminalKey {
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
};

// The codes of `key`: 224 and the key's own code for the arrow and editing keys, 0 and the key's
// own code for F1 to F10.
KeyCodes codesForKey(TerminalKey key);

// The code of one character of the locale: Enter as 13 whether it came as a carriage return or a
// line feed, Backspace as 8 whether it came as BS or DEL, other ASCII as itself, and any character
// beyond ASCII as the one code keycode::kNonAsciiCharacter.
KeyCodes codesForCharacter(char32_t character);

}  // namespace termconsole
