// Lines in a small grid: which line a stone completes, which one is recoloured when it completes
// several, and what becomes of the grid (won by the mover, or full at the ninth stone).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "play_helpers.h"

namespace quelmora::testing {
namespace {

using namespace termconsole::keys;

struct LineCase {
  const char* name;
  const char* cells;  // grid (1, 1) before the stone, in reading order
  int player;
  Cell stone;
  std::vector<Cell> line;  // the cells recoloured, none when the stone wins nothing
  int gridAfter;           // what the grid becomes: 0 open, the mover's number, 3 full
};

void PrintTo(const LineCase& c, std::ostream* out) {
  *out << c.name;
}

class LineCheckTest : public ::testing::TestWithParam<LineCase> {};

// The mover plays in grid (1, 1); the screen shows the recoloured cells, and a save made just
// after holds the same marks.
TEST_P(LineCheckTest, RecoloursTheReportedLineOnly) {
  const LineCase& c = GetParam();
  GameHarness game;
  loadFixture(game, SaveRecord{}
                        .stones(1, 1, c.cells)
                        .turn(c.player, true)
                        .cursor(1, 1, c.stone.row, c.stone.column)
                        .balanced());
  game.keys().then(kEnter).then("sq");
  ASSERT_TRUE(game.run()) << game.screenText();

  std::vector<CellPlace> line;
  for (const Cell& cell : c.line) line.push_back({1, 1, cell.row, cell.column});
  const BoardView board = readBoard(game.screen());
  const std::uint16_t moverColour = c.player == 1 ? kGreenAttribute : kRedAttribute;
  const std::uint16_t otherColour = c.player == 1 ? kRedAttribute : kGreenAttribute;
  EXPECT_EQ(board.cellsIn(moverColour), line) << game.screenText();
  EXPECT_TRUE(board.cellsIn(otherColour).empty());
  for (const CellPlace& place : line) EXPECT_EQ(board.at(place).stone, c.player) << place;
  EXPECT_EQ(board.at({1, 1, c.stone.row, c.stone.column}).stone, c.player);

  const auto saved = parseSaveText(game.readFile(kSaveFile));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->winside[1][1], c.gridAfter);
  for (int R = 0; R < 3; ++R) {
    for (int C = 0; C < 3; ++C) {
      for (int r = 0; r < 3; ++r) {
        for (int col = 0; col < 3; ++col) {
          const bool onLine =
              R == 1 && C == 1 &&
              std::find(line.begin(), line.end(), CellPlace{R, C, r, col}) != line.end();
          EXPECT_EQ(saved->blockColor[R][C][r][col], onLine ? c.player : 0)
              << CellPlace{R, C, r, col};
        }
      }
    }
  }
}

// clang-format off
const LineCase kLineCases[] = {
    // name                             grid (1, 1)   mover stone  the line recoloured    grid after
    {"ColumnBeforeMainDiagonal",       "oo. x.x .oo", 1, {1, 1}, {{0, 1}, {1, 1}, {2, 1}}, 1},
    {"RowBeforeAntiDiagonal",          "..o o.o o..", 1, {1, 1}, {{1, 0}, {1, 1}, {1, 2}}, 1},
    {"RowBeforeAntiDiagonalAtACorner", "oo. .o. o..", 1, {0, 2}, {{0, 0}, {0, 1}, {0, 2}}, 1},
    {"ColumnBeforeAntiDiagonal",       "o.o oo. ...", 1, {2, 0}, {{0, 0}, {1, 0}, {2, 0}}, 1},
    {"ColumnBeforeRowAtACorner",       ".oo o.. o..", 1, {0, 0}, {{0, 0}, {1, 0}, {2, 0}}, 1},
    {"MainDiagonalOnly",               "... xo. x.o", 1, {0, 0}, {{0, 0}, {1, 1}, {2, 2}}, 1},
    {"MainDiagonalBeforeAntiDiagonal", "o.o ... o.o", 1, {1, 1}, {{0, 0}, {1, 1}, {2, 2}}, 1},
    {"AntiDiagonalOnly",               "..x ... x.o", 2, {1, 1}, {{0, 2}, {1, 1}, {2, 0}}, 2},
    {"RowOfPlayer2",                   "x.x o.. o..", 2, {0, 1}, {{0, 0}, {0, 1}, {0, 2}}, 2},
    // The ninth stone: a line wins the grid, no line leaves it full.
    {"NinthStoneCompletingALine",      "oxo xx. xoo", 1, {1, 2}, {{0, 2}, {1, 2}, {2, 2}}, 1},
    {"NinthStoneWithoutALine",         "oxo xo. xox", 1, {1, 2}, {},                       3},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Lines, LineCheckTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelmora::testing
