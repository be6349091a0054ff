// The end of a game: three small grids in a line win at once; a line broken by a full grid or by
// the other player wins nothing; no open grid left at a hand-over is a draw. Either end writes its
// text and the prompt, then the program ends after one key.
#include <gtest/gtest.h>

#include "play_helpers.h"

namespace quelmora::testing {
namespace {

using namespace termconsole::keys;

constexpr char kPrompt[] = "请按任意键继续. . .";

// The cells of a won line, for the fixtures' won grids.
constexpr int kTopRow[3][2] = {{0, 0}, {0, 1}, {0, 2}};
constexpr int kLeftColumn[3][2] = {{0, 0}, {1, 0}, {2, 0}};

struct WinCase {
  const char* name;
  SaveRecord position;  // the mover's cursor on the stone that wins a grid and the game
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
  loadFixture(game, c.position);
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

INSTANTIATE_TEST_SUITE_P(Lines, WinTest,
                         ::testing::Values(WinCase{"TopRowForPlayer1",
                                                   SaveRecord{}
                                                       .stones(0, 0, "ooo xx. ...")
                                                       .won(0, 0, 1, kTopRow)
                                                       .stones(0, 1, "o.. o.. o.x")
                                                       .won(0, 1, 1, kLeftColumn)
                                                       .stones(0, 2, "x.x .o. .o.")
                                                       .turn(1, true)
                                                       .cursor(0, 2, 0, 1),
                                                   1,
                                                   {0, 2, 0, 1}},
                                           WinCase{"RightColumnForPlayer2",
                                                   SaveRecord{}
                                                       .grids("..2 .12 ...")
                                                       .stones(2, 2, "o.. .x. ox.")
                                                       .turn(2, true)
                                                       .cursor(2, 2, 0, 1),
                                                   2,
                                                   {2, 2, 2, 1}},
                                           WinCase{"AntiDiagonalOnTheBigBoard",
                                                   SaveRecord{}
                                                       .grids("..1 .1. ...")
                                                       .stones(2, 0, "x.x oo. ...")
                                                       .turn(1, true)
                                                       .cursor(2, 0, 1, 2),
                                                   1,
                                                   {2, 0, 1, 1}},
                                           // The ninth stone of a grid wins it, and so the game:
                                           // the big board is tested.
                                           WinCase{"NinthStoneOfAGrid",
                                                   SaveRecord{}
                                                       .grids("1.. ... ..1")
                                                       .stones(1, 1, "oxo xx. xoo")
                                                       .turn(1, true)
                                                       .cursor(1, 1, 1, 2),
                                                   1,
                                                   {1, 1, 0, 2}},
                                           // The stone that wins the last open grid with a line on
                                           // the big board is a win, not a draw.
                                           WinCase{"LastOpenGrid",
                                                   SaveRecord{}
                                                       .grids("132 212 21.")
                                                       .stones(2, 2, "xx. oo. ...")
                                                       .turn(2, true)
                                                       .cursor(2, 2, 0, 2),
                                                   2,
                                                   {2, 2, 0, 0}}),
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
                        .cursor(0, 2, 0, 2));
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
  loadFixture(game, SaveRecord{}
                        .grids("121 122 21.")
                        .stones(2, 2, "oxo xo. xox")
                        .turn(1, true)
                        .cursor(2, 2, 1, 2));
  game.keys().then(kEnter).then("zz");
  ASSERT_TRUE(game.run()) << game.screenText();
  EXPECT_EQ(game.exitCode(), 0);
  EXPECT_EQ(game.keys().keysLeft(), 1u) << "the end takes exactly one key";

  EXPECT_EQ(game.textAt(0, 23, 47), "游戏结束！平局！" + std::string(31, ' ')) << game.screenText();
  EXPECT_EQ(game.textAt(0, 24, 47), std::string(47, ' '));
  EXPECT_EQ(game.textAt(0, 25, 19), kPrompt);
  EXPECT_EQ(game.textAt(19, 25, 28), "退出" + std::string(24, ' '));
  EXPECT_TRUE(readBoard(game.screen()).highlighted().empty());
  EXPECT_TRUE(readBoard(game.screen()).cellsIn(kGreenAttribute).empty());
}

}  // namespace
}  // namespace quelmora::testing
