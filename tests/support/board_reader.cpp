// Reads stones, attributes, the cursor and the status line from the console screen.
#include "board_reader.h"

#include <string>

#include "screen_text.h"

namespace quelmora::testing {
namespace {

// GBK pairs of the three cell glyphs, lead byte high.
constexpr std::uint16_t kEmptyGlyph = 0xA1A1;    // "　"
constexpr std::uint16_t kPlayer1Glyph = 0xA1F0;  // "○"
constexpr std::uint16_t kPlayer2Glyph = 0xA1C1;  // "×"

int stoneOf(const termconsole::Cell& first, const termconsole::Cell& second) {
  if (first.kind != termconsole::CellKind::Lead || second.kind != termconsole::CellKind::Trail ||
      first.code != second.code) {
    return -1;
  }
  switch (first.code) {
    case kEmptyGlyph:
      return 0;
    case kPlayer1Glyph:
      return 1;
    case kPlayer2Glyph:
      return 2;
    default:
      return -1;
  }
}

template <typename Visit>
void forEachCell(Visit visit) {
  for (int gridRow = 0; gridRow < 3; ++gridRow) {
    for (int gridColumn = 0; gridColumn < 3; ++gridColumn) {
      for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
          visit(CellPlace{gridRow, gridColumn, row, column});
        }
      }
    }
  }
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const CellPlace& place) {
  return out << "grid (" << place.gridRow << "," << place.gridColumn << ") cell (" << place.row
             << "," << place.column << ")";
}

int glyphColumn(const CellPlace& place) {
  return 16 * place.gridColumn + 4 * place.column + 2;
}

int glyphRow(const CellPlace& place) {
  return 8 * place.gridRow + 2 * place.row + 1;
}

bool BoardView::operator==(const BoardView& other) const {
  bool same = true;
  forEachCell([&](const CellPlace& place) { same = same && at(place) == other.at(place); });
  return same;
}

int BoardView::stonesIn(int gridRow, int gridColumn) const {
  int stones = 0;
  for (const auto& row : cells[gridRow][gridColumn]) {
    for (const CellView& cell : row) stones += cell.stone > 0 ? 1 : 0;
  }
  return stones;
}

std::vector<CellPlace> BoardView::cellsIn(std::uint16_t attribute) const {
  std::vector<CellPlace> found;
  forEachCell([&](const CellPlace& place) {
    if (at(place).attribute == attribute) found.push_back(place);
  });
  return found;
}

std::vector<CellPlace> BoardView::highlighted() const {
  std::vector<CellPlace> found;
  forEachCell([&](const CellPlace& place) {
    const std::uint16_t attribute = at(place).attribute;
    if (attribute == kPlayer1Cursor || attribute == kPlayer2Cursor) found.push_back(place);
  });
  return found;
}

BoardView readBoard(const termconsole::ScreenModel& screen) {
  BoardView board{};
  forEachCell([&](const CellPlace& place) {
    const int x = glyphColumn(place);
    const int y = glyphRow(place);
    const termconsole::Cell& first = screen.cell(x, y);
    // The attribute of the glyph's first half; a glyph is always written whole.
    board.cells[place.gridRow][place.gridColumn][place.row][place.column] = {
        stoneOf(first, screen.cell(x + 1, y)), first.attribute};
  });
  return board;
}

std::optional<StatusLine> readStatusLine(const termconsole::ScreenModel& screen) {
  const std::string head = termconsole::cellsText(screen, 0, 23, 7);
  const std::string player = termconsole::cellsText(screen, 7, 23, 1);
  // The tab after the player's number reaches column 16; a blank follows, then the text.
  const std::string gap = termconsole::cellsText(screen, 8, 23, 9);
  const std::string text = termconsole::cellsText(screen, 17, 23, 20);
  if (head != "Player:" || (player != "1" && player != "2") || gap != std::string(9, ' ')) {
    return std::nullopt;
  }
  if (text == "你只能在当前区块下子") return StatusLine{player[0] - '0', true};
  if (text == "你可以在任意区块下子") return StatusLine{player[0] - '0', false};
  return std::nullopt;
}

}  // namespace quelmora::testing
