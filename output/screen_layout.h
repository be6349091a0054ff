// Which part of the console fits on the terminal. The console is shown from the terminal's top
// left; on a terminal smaller than the console the last terminal row carries a notice asking for
// a larger window instead of console text.
#pragma once

#include <cstddef>

namespace termconsole {

struct ScreenLayout {
  int columns;  // console columns shown
  int rows;     // console rows shown
  bool notice;  // the terminal's last row holds the notice

  bool operator==(const ScreenLayout& other) const {
    return columns == other.columns && rows == other.rows && notice == other.notice;
  }
  bool operator!=(const ScreenLayout& other) const { return !(*this == other); }
};

ScreenLayout layoutFor(int consoleColumns, int consoleRows, int terminalColumns, int terminalRows);

// Writes the notice, "Enlarge the window to 47x30 (now 40x20)", cut to at most `capacity` - 1
// bytes and zero-terminated, into `out`; returns its length.
std::size_t enlargeNotice(char* out, std::size_t capacity, int consoleColumns, int consoleRows,
                          int terminalColumns, int terminalRows);

}  // namespace termconsole
