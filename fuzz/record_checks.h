// What a game record must satisfy: the screen during a turn shows it exactly, and a record saved
// during play keeps the rules of the game. Each check returns what is wrong, or an empty string.
#pragma once

#include <string>

#include "board_reader.h"
#include "save_record.h"
#include "screen_model.h"

namespace quelmora::fuzz {

// The screen while a player is to move shows `record`: every stone, the line colours of won grids,
// the cursor on its cell in the player's colour, and the player and binding in the status line.
std::string screenMismatch(const testing::SaveRecord& record,
                           const termconsole::ScreenModel& screen);

// `record` could have been saved during a game started new: values in range, stone counts, won
// and full grids and their line marks agree with the stones, the players took turns, the cursor
// stands in an open grid and nobody has won the big board yet.
std::string playFault(const testing::SaveRecord& record);

// "grid (1, 2)" and "grid (1, 2) cell (0, 1)", for messages.
std::string describeGrid(int gridRow, int gridColumn);
std::string describe(const testing::CellPlace& place);

}  // namespace quelmora::fuzz
