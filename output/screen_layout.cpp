/*
 * Works out how much of the console a terminal can show, and words the notice for one that is too
 * small.
 */
#include "screen_layout.h"

#include <algorithm>
#include <cstdio>

namespace termconsole {

ScreenLayout layoutFor(int consoleColumns, int consoleRows, int terminalColumns, int terminalRows) {
  const int columns = std::max(0, std::min(consoleColumns, terminalColumns));
  if (terminalColumns >= consoleColumns && terminalRows >= consoleRows) {
    return {columns, consoleRows, false};
  }
  // A 47x30 console on a 40x20 terminal gives 40 columns, 19 rows and the notice; with no terminal
  // rows, max keeps the count at 0.
  const int rowsAboveNotice = std::max(0, terminalRows - 1);
  return {columns, std::min(consoleRows, rowsAboveNotice), true};
}

std::size_t enlargeNotice(char* out, std::size_t capacity, int consoleColumns, int consoleRows,
                          int terminalColumns, int terminalRows) {
  if (capacity == 0) return 0;
  const int length = std::snprintf(out, capacity, "Enlarge the window to %dx%d (now %dx%d)",
                                   consoleColumns, consoleRows, terminalColumns, terminalRows);
  if (length < 0) {
    out[0] = '\0';
    return 0;
  }
  // snprintf returns the uncut length, so a cut notice is reported as capacity - 1.
  return std::min(static_cast<std::size_t>(length), capacity - 1);
}

}  // namespace termconsole
