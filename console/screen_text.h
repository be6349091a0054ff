// The model's screen as UTF-8 text, for tests and for failure messages that show the screen.
#pragma once

#include <string>

#include "screen_model.h"

namespace termconsole {

// The characters of row `y` as UTF-8, one character per cell of a single-byte character and one
// per double-byte character; a byte that is no character shows as U+FFFD.
std::string rowText(const ScreenModel& model, int y);

// The text of columns [x, x + width) of row `y`. A double-byte character is included when its
// first half lies in the range.
std::string cellsText(const ScreenModel& model, int x, int y, int width);

// Every row, without trailing blanks, one line each.
std::string screenText(const ScreenModel& model);

}  // namespace termconsole
