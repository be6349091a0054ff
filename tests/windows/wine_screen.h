// The console of a Windows program under Wine, read back from its tmux pane. Wine's console has
// no double-width cells: it shows each half of a double-byte character as the whole character, so
// a row of the pane holds the console's cells in order, a wide glyph taking two columns where its
// cell took one. Read so, every cell comes back as the console's model holds it: the board and
// status readers of the tests then read the Windows program's screen as they read the game's.
#pragma once

#include "pane_capture.h"
#include "screen_model.h"

namespace quelmora::terminal_testing {

// The console's first `columns` by `rows` cells (47 by 30, the game's) as `pane` shows them:
// characters in GBK, colours as console attributes.
termconsole::ScreenModel wineConsole(const PaneGrid& pane, int columns = 47, int rows = 30);

}  // namespace quelmora::terminal_testing
