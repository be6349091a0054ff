// Reads the game's board from a tmux pane, as board_reader reads it from the console: every
// cell's stone and its console attribute (known by its look on the terminal), the status line,
// and whether frames and glyphs stand in their columns of the screen map.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "board_reader.h"
#include "pane_capture.h"
#include "terminal_kinds.h"

namespace quelmora::terminal_testing {

// A look that is none of the board's five.
constexpr std::uint16_t kUnknownAttribute = 0xFFFF;

// Every cell as shown: its glyph ("　" 0, "○" 1, "×" 2, else -1) and the attribute whose look
// both of its columns have (kUnknownAttribute when they differ or match none). Where both players'
// cursors look alike, the status line says whose cursor it is.
testing::BoardView readPaneBoard(const PaneGrid& pane, const BoardLooks& looks);

// Row 23 during a turn, or nothing when it holds something else.
std::optional<testing::StatusLine> readPaneStatus(const PaneGrid& pane);

// The frames of the nine small grids, the glyph columns and the blank gaps between grids, each
// where the screen map puts them; `rows` limits the check to the rows shown.
::testing::AssertionResult boardLinesUp(const PaneGrid& pane, int rows = 23);

// The blank columns between the small grids and the blank rows between rows of grids, in the
// terminal's own background.
::testing::AssertionResult gapsKeepTheTerminalsBackground(const PaneGrid& pane);

// The status line (row 23) and the key line (row 25) whole at the start of their rows, and
// nothing wrapped over into the rows after them.
::testing::AssertionResult textLinesWhole(const PaneGrid& pane);

// The board as text, a letter per cell: '.' 'o' 'x' plain, 'O' 'X' on a winning line (with the
// player's colour given), '[o]'-style brackets for the cursor; for failure messages.
std::string describe(const testing::BoardView& board);

// The message field, columns 32 to 39 of row 25.
std::string messageField(const PaneGrid& pane);

}  // namespace quelmora::terminal_testing
