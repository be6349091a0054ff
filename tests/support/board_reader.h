// Reads the game's board back from the console screen: the stone and attribute of every cell,
// the highlighted cursor cell and the status line, so tests can state what a player would see.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "board_on_screen.h"
#include "screen_model.h"

namespace quelmora::testing {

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

}  // namespace quelmora::testing
