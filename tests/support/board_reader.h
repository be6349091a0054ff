// Reads the game's board back from the console screen: the stone and attribute of every cell,
// the highlighted cursor cell and the status line, so tests can state what a player would see.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "screen_model.h"

namespace quelmora::testing {

// Console attributes of board cells.
constexpr std::uint16_t kPlainAttribute = 15;  // white: every cell not on a winning line
constexpr std::uint16_t kGreenAttribute = 10;  // winning line of player 1
constexpr std::uint16_t kRedAttribute = 12;    // winning line of player 2
constexpr std::uint16_t kPlayer1Cursor = 175;  // white on green: player 1's cursor
constexpr std::uint16_t kPlayer2Cursor = 207;  // white on red: player 2's cursor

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
};

// "grid (R,C) cell (r,c)", for failure messages.
std::ostream& operator<<(std::ostream& out, const CellPlace& place);

// Where a cell's glyph starts on screen: two columns wide.
int glyphColumn(const CellPlace& place);
int glyphRow(const CellPlace& place);

// One cell as shown: 0 "　" (empty), 1 "○", 2 "×", or -1 for anything else (a broken glyph).
struct CellView {
  int stone;
  std::uint16_t attribute;

  bool operator==(const CellView& other) const {
    return stone == other.stone && attribute == other.attribute;
  }
  bool operator!=(const CellView& other) const { return !(*this == other); }
};

struct BoardView {
  CellView cells[3][3][3][3];  // [grid row][grid column][cell row][cell column]

  const CellView& at(const CellPlace& place) const {
    return cells[place.gridRow][place.gridColumn][place.row][place.column];
  }
  bool operator==(const BoardView& other) const;
  bool operator!=(const BoardView& other) const { return !(*this == other); }

  int stonesIn(int gridRow, int gridColumn) const;
  // Every cell shown in `attribute`, in reading order of grids, then of cells.
  std::vector<CellPlace> cellsIn(std::uint16_t attribute) const;
  // Every cell shown in either cursor attribute.
  std::vector<CellPlace> highlighted() const;
};

BoardView readBoard(const termconsole::ScreenModel& screen);

// Row 23 during a turn: "Player:" and the player to move, then whether the move is bound to one
// small grid ("你只能在当前区块下子") or free ("你可以在任意区块下子").
struct StatusLine {
  int player;
  bool bound;
};

// The status line, or nothing when row 23 holds something else (the menu, an end text).
std::optional<StatusLine> readStatusLine(const termconsole::ScreenModel& screen);

}  // namespace quelmora::testing
