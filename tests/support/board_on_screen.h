// The game's board as the console shows it: the stone on each cell, its colours, the highlighted
// cursor and the status line, read from the console model's cells by the tests' own description of
// the layout, apart from the game's.
//
// Small grid (R, C) has its cell (r, c) at columns 16 C + 4 c + 2 and + 3 of row 8 R + 2 r + 1;
// the status line is row 23: "Player:" and the player to move, a tab, a blank, then whether the
// move is bound to one grid.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>

#include "screen_model.h"

namespace quelmora::testing {

// Console attributes of board cells.
constexpr std::uint16_t kPlainAttribute = 15;  // white: every cell not on a winning line
constexpr std::uint16_t kGreenAttribute = 10;  // winning line of player 1
constexpr std::uint16_t kRedAttribute = 12;    // winning line of player 2
constexpr std::uint16_t kPlayer1Cursor = 175;  // white on green: player 1's cursor
constexpr std::uint16_t kPlayer2Cursor = 207;  // white on red: player 2's cursor
// Underscored, over any of the above: the stone the solo program marks as the computer's last.
constexpr std::uint16_t kMarkAttribute = 0x8000;
// The mark over a stone on the board's black: yellow, which the board uses for nothing, and
// underscored. Under a cursor, whose colours stay, the underscore alone.
constexpr std::uint16_t kMarkedStoneAttribute = 14 | kMarkAttribute;
constexpr std::uint16_t markedAttribute(std::uint16_t attribute) {
  return (attribute & 0xF0) == 0 ? kMarkedStoneAttribute
                                 : static_cast<std::uint16_t>(attribute | kMarkAttribute);
}

// A cell of the big board: small grid (gridRow, gridColumn), cell (row, column) inside it.
struct CellPlace {
  int gridRow;
  int gridColumn;
  int row;
  int column;

  bool operator==(const CellPlace& other) const {
    return gridRow == other.gridRow && gridColumn == other.gridColumn && row == other.row &&
           column == other.column;
  }
  bool operator!=(const CellPlace& other) const { return !(*this == other); }
  // The cells in reading order of grids, then of cells: 9 (3 gridRow + gridColumn) + 3 row +
  // column, as the engine numbers its moves.
  int index() const { return 9 * (3 * gridRow + gridColumn) + 3 * row + column; }
  static CellPlace at(int index) { return {index / 27, index / 9 % 3, index / 3 % 3, index % 3}; }
};

// "grid (R,C) cell (r,c)", for messages.
std::ostream& operator<<(std::ostream& out, const CellPlace& place);

// Where a cell's glyph starts on screen: two columns wide.
int glyphColumn(const CellPlace& place);
int glyphRow(const CellPlace& place);

// The stone a cell shows: 0 "　" (empty), 1 "○", 2 "×", or -1 for anything else.
int stoneShown(const termconsole::ScreenModel& screen, const CellPlace& place);
// The attribute of the cell's glyph (of its first half; a glyph is always written whole).
std::uint16_t attributeShown(const termconsole::ScreenModel& screen, const CellPlace& place);

// The status line during a turn: the player to move, and whether the move is bound to one small
// grid ("你只能在当前区块下子") or free ("你可以在任意区块下子").
struct StatusLine {
  int player;
  bool bound;
};

// The status line, or nothing when row 23 holds something else (the menu, an end text).
std::optional<StatusLine> readStatusLine(const termconsole::ScreenModel& screen);

// A turn as the screen shows it: whose and how bound, every stone (0, 1 or 2, by cell index) and
// the cursor, highlighted in the colour of the player to move.
struct ShownTurn {
  StatusLine status;
  std::array<std::uint8_t, 81> stones;
  CellPlace cursor;
};

// The turn on screen, or nothing when the screen shows none: no status line, a cell that shows no
// stone glyph, or not exactly one cell highlighted in the mover's colour.
std::optional<ShownTurn> readTurn(const termconsole::ScreenModel& screen);

}  // namespace quelmora::testing
