// What the screen shows for a game record during a turn, to compare a pane with a save file or a
// position built by hand.
#pragma once

#include "board_reader.h"
#include "save_record.h"

namespace quelmora::terminal_testing {

// Every cell's stone, plain or in the colour of the winning line it lies on, and the cursor cell
// highlighted in the colour of the player to move.
testing::BoardView boardFor(const testing::SaveRecord& record);

// The player to move, bound to the current grid or free.
testing::StatusLine statusFor(const testing::SaveRecord& record);

}  // namespace quelmora::terminal_testing
