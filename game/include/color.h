// Text colours: a console text attribute as a small value class, the fourteen named attributes,
// and the operators that put an attribute into force and combine two of them.
#ifndef COLOR_H
#define COLOR_H

#ifdef _WIN32
#include <windows.h>
#else
#include "console_platform.h"
#endif

#include <ostream>

// A console text attribute: bits 1, 2, 4 blue, green, red text, 8 bright text; bits 16, 32, 64
// blue, green, red background, 128 bright background.
class Color {
 public:
  short c;
  explicit constexpr Color(short color) : c(color) {}
};

// Text colours on black. Constants, so that a program beside the game can take an attribute for
// its own lines from here at compile time.
inline constexpr Color BLUE(9);
inline constexpr Color GREEN(10);
inline constexpr Color RED(12);
inline constexpr Color CELESTE(11);
inline constexpr Color PURPLE(13);
inline constexpr Color YELLOW(14);
inline constexpr Color WHITE(15);
// Black text on bright backgrounds.
inline constexpr Color BBLUE(144);
inline constexpr Color BGREEN(160);
inline constexpr Color BRED(192);
inline constexpr Color BCELESTE(176);
inline constexpr Color BPURPLE(208);
inline constexpr Color BYELLOW(224);
inline constexpr Color BWHITE(240);

// The console output handle through which attributes are set.
inline HANDLE c_handle = GetStdHandle(STD_OUTPUT_HANDLE);

// Puts `c` into force on the console for the text written after it; writes nothing to `out`,
// whichever stream it is, and returns it so that colours chain with ordinary output.
inline std::ostream& operator<<(std::ostream& out, Color c) {
  SetConsoleTextAttribute(c_handle, static_cast<WORD>(c.c));
  return out;
}

// Combines two attributes bit by bit: BGREEN + WHITE is white text on green.
inline Color operator+(Color c1, Color c2) {
  return Color(static_cast<short>(c1.c | c2.c));
}

#endif  // COLOR_H
