// The end of a game: three small grids in a line win at once; a line broken by a full grid or by
// the other player wins nothing; no open grid left at a hand-over is a draw. Either end writes its
// text and the prompt, then the program ends after one key.
#include <gtest/gtest.h>

#include "play_helpers.h"

namespace quelmora::testing {
namespace {

using namespace termconsole::keys;

constexpr char kPrompt[] = "请按任意键继续. . .";

struct WinCase {
  const char* name;
  const char* grids;  // the big board before the stone: '.' open, '1' '2' won, '3' full
  CellPlace stone;    // the mover's cursor: the stone that wins its grid and the game
  const char* cells;  // the stone's grid before it, in reading order
  int winner;
  CellPlace wonLineCell;  // one cell of the line recoloured in the grid just won
};

void PrintTo(const WinCase& c, std::ostream* out) {
  *out << c.name;
}

class WinTest : public ::testing::TestWithParam<WinCase> {};

TEST_P(WinTest, EndsTheGameAtOnce) {
  const WinCase& c = GetParam();
  GameHarness game;
  loadFixture(game, SaveRecord{}
                        .grids(c.grids)
                        .stones(c.stone.gridRow, c.stone.gridColumn, c.cells)
                        .turn(c.winner, true)
                        .cursor(c.stone.gridRow, c.stone.gridColumn, c.stone.row, c.stone.column)
                        .balanced());
  game.keys().then(kEnter).then("zz");
  ASSERT_TRUE(game.run()) << game.screenText();
  EXPECT_EQ(game.exitCode(), 0);
  EXPECT_EQ(game.keys().keysLeft(), 1u) << "the end takes exactly one key";

  // The status line is blanked first, so nothing of it is left after the win text.
  const std::string winText =
      std::string("Game Over!      Player ") + static_cast<char>('0' + c.winner) + " win!";
  EXPECT_EQ(game.textAt(0, 23, 47), winText + std::string(47 - winText.size(), ' '))
      << game.screenText();
  EXPECT_EQ(game.textAt(0, 24, 19), kPrompt);
  EXPECT_EQ(game.textAt(19, 24, 28), std::string(28, ' '));
  // The grid just won shows its line, and no cursor is left on the board.
  const BoardView board = readBoard(game.screen());
  EXPECT_EQ(board.at(c.wonLineCell).attribute, c.winner == 1 ? kGreenAttribute : kRedAttribute);
  EXPECT_TRUE(board.highlighted().empty());
}

// clang-format off
const WinCase kWinCases[] = {
    // name                      big board      the stone     its grid before winner  on its line
    {"TopRowForPlayer1",          "11. ... ...", {0, 2, 0, 1}, "x.x .o. .o.", 1,      {0, 2, 0, 1}},
    {"RightColumnForPlayer2",     "..2 .12 ...", {2, 2, 0, 1}, "o.. .x. ox.", 2,      {2, 2, 2, 1}},
    {"AntiDiagonalOnTheBigBoard", "..1 .1. ...", {2, 0, 1, 2}, "x.x oo. ...", 1,      {2, 0, 1, 1}},
    // The ninth stone of a grid wins it, and so the game: the big board is tested.
    {"NinthStoneOfAGrid",         "1.. ... ..1", {1, 1, 1, 2}, "oxo xx. xoo", 1,      {1, 1, 0, 2}},
    // The stone that wins the last open grid with a line on the big board is a win, not a draw.
    {"LastOpenGrid",              "132 212 21.", {2, 2, 0, 2}, "xx. oo. ...", 2,      {2, 2, 0, 0}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Lines, WinTest, ::testing::ValuesIn(kWinCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct NoWinCase {
  const char* name;
  const char* grids;  // the big board before grid (0, 2) is won by player 1
};

void PrintTo(const NoWinCase& c, std::ostream* out) {
  *out << c.name;
}

class NoWinTest : public ::testing::TestWithParam<NoWinCase> {};

// Player 1 wins grid (0, 2), completing a big-board row that another mark breaks: play goes on.
TEST_P(NoWinTest, GameGoesOn) {
  GameHarness game;
  loadFixture(game, SaveRecord{}
                        .grids(GetParam().grids)
                        .stones(0, 2, "oo. ... ...")
                        .turn(1, true)
                        .cursor(0, 2, 0, 2)
                        .balanced());
  game.keys().then(kEnter).then("sq");
  ASSERT_TRUE(game.run());
  const auto status = readStatusLine(game.screen());
  ASSERT_TRUE(status) << game.screenText();
  EXPECT_EQ(status->player, 2);
  const auto saved = parseSaveText(game.readFile(kSaveFile));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->winside[0][2], 1);
  EXPECT_EQ(saved->side, 2);
}

INSTANTIATE_TEST_SUITE_P(Lines, NoWinTest,
                         ::testing::Values(NoWinCase{"FullGridBetween", "13. ... ..."},
                                           NoWinCase{"OtherPlayersGridBetween", "12. ... ..."},
                                           NoWinCase{"OnlyTwoGrids", "1.. ... ..."}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last open grid filled without a line, with every grid finished: a draw. The draw text is one
// column wider than the screen, so its last blank wraps and the prompt lands on row 25, over the
// start of the key line.
TEST(GameEnd, DrawWhenNoOpenGridIsLeft) {
  GameHarness game;
  loadFixture(game, drawingPosition());
  game.keys().then(kEnter).then("zz");
  ASSERT_TRUE(game.run()) << game.screenText();
  EXPECT_EQ(game.exitCode(), 0);
  EXPECT_EQ(game.keys().keysLeft(), 1u) << "the end takes exactly one key";

  EXPECT_EQ(game.textAt(0, 23, 47), "游戏结束！平局！" + std::string(31, ' ')) << game.screenText();
  EXPECT_EQ(game.textAt(0, 24, 47), std::string(47, ' '));
  EXPECT_EQ(game.textAt(0, 25, 19), kPrompt);
  EXPECT_EQ(game.textAt(19, 25, 28), "退出" + std::string(24, ' '));
  // No cursor is left, and the last stone made no line: its grid is plain.
  const BoardView board = readBoard(game.screen());
  EXPECT_TRUE(board.highlighted().empty());
  for (const auto& row : board.cells[2][2]) {
    for (const CellView& cell : row) EXPECT_EQ(cell.attribute, kPlainAttribute);
  }
}

}  // namespace
}  // namespace quelmora::testing
