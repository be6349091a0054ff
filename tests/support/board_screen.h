// A new game's screen drawn by the tests themselves, cell for cell as the game shows it after the
// menu's 1: the menu line left on row 0 under the board, nine empty small grids in white on black,
// the gaps between them in the console's start attribute, the status line and the key line; the
// cursor highlighted on one cell. For the rooms below the game, which plan and paint such screens
// without running it.
#pragma once

#include "board_on_screen.h"
#include "screen_model.h"

namespace quelmora::testing {

void drawNewGameScreen(termconsole::ScreenModel& model, const CellPlace& cursor);

}  // namespace quelmora::testing
