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
  explicit Color(short color) : c(color) {}
};

// Text colours on black.
inline const Color BLUE(9);
inline const Color GREEN(10);
inline const Color RED(12);
inline const Color CELESTE(11);
inline const Color PURPLE(13);
inline const Color YELLOW(14);
inline const Color WHITE(15);
// Black text on bright backgrounds.
inline const Color BBLUE(144);
inline const Color BGREEN(160);
inline const Color BRED(192);
inline const Color BCELESTE(176);
inline const Color BPURPLE(208);
inline const Color BYELLOW(224);
inline const Color BWHITE(240);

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
