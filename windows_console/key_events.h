// The Windows console's key events as the codes _getch gives, the same codes the terminal front end
// gives for the same keys: 224 and the key's own code for the arrow and editing keys, 0 and its
// code for F1 to F10, 13 for Enter, 27 for Escape, 8 for Backspace, ASCII characters as they are
// (Ctrl-A to Ctrl-Z 1 to 26), and any character beyond ASCII, whole, as one code above every byte.
// Plain C++ on the fields of a KEY_EVENT_RECORD, so that its tests run anywhere.
#pragma once

#include <cstdint>
#include <deque>

#include "console_backend.h"

namespace termconsole::windows_console {

// The virtual-key codes the front end knows by name (winuser.h's VK_ values).
namespace virtual_key {
constexpr std::uint16_t kBackspace = 0x08;
constexpr std::uint16_t kTab = 0x09;
constexpr std::uint16_t kEnter = 0x0D;
constexpr std::uint16_t kAlt = 0x12;
constexpr std::uint16_t kEscape = 0x1B;
constexpr std::uint16_t kPageUp = 0x21;
constexpr std::uint16_t kPageDown = 0x22;
constexpr std::uint16_t kEnd = 0x23;
constexpr std::uint16_t kHome = 0x24;
constexpr std::uint16_t kLeft = 0x25;
constexpr std::uint16_t kUp = 0x26;
constexpr std::uint16_t kRight = 0x27;
constexpr std::uint16_t kDown = 0x28;
constexpr std::uint16_t kInsert = 0x2D;
constexpr std::uint16_t kDelete = 0x2E;
constexpr std::uint16_t kF1 = 0x70;
constexpr std::uint16_t kF10 = 0x79;
}  // namespace virtual_key

// What a KEY_EVENT_RECORD says.
struct KeyEvent {
  bool down;
  std::uint16_t repeats;  // a key held down comes as one event for several presses
  std::uint16_t virtualKey;
  char16_t character;  // the UTF-16 unit it types, 0 for none
};

class KeyEvents {
 public:
  // Appends the key presses of `event` to `keys`, in order; none for a key released, a modifier
  // alone, or the second half of a character beyond the Basic Multilingual Plane.
  void take(const KeyEvent& event, std::deque<KeyCodes>& keys);

 private:
  bool afterHighSurrogate_ = false;  // the next unit may be the rest of a character already taken
};

}  // namespace termconsole::windows_console
