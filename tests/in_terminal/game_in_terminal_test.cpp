// Whole games in a real terminal: a short game played to player 1's win, and a game saved in one
// run and loaded in the next.
#include <gtest/gtest.h>

#include "game_keys.h"
#include "pane_board.h"
#include "record_view.h"
#include "save_record.h"
#include "terminal_kinds.h"
#include "terminal_steps.h"
#include "tmux_driver.h"

namespace quelmora::terminal_testing {
namespace {

constexpr int kEndTextRow = 23;
constexpr int kPromptRow = 24;

const TerminalType& xterm() {
  return terminalTypes().front();
}
const LocaleKind& utf8() {
  return localeKinds().front();
}

TEST(GameInTerminalTest, ShortGameEndsWithPlayerOnesWinAndOneMoreKeyExitsWithZero) {
  if (const std::string why = sessionUnavailable(utf8()); !why.empty()) GTEST_SKIP() << why;
  TmuxSession session(gameSession(xterm(), utf8(), runGameKeepingStatus()));
  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"1"});
  session.sendKeys(shortGameKeys(0, 14));
  ASSERT_TRUE(waitForPosition(session, xterm().looks, shortGameAfter14()));

  session.sendKeys(shortGameKeys(14, kShortGameStones));
  ASSERT_TRUE(waitForTextAt(session, 0, kEndTextRow, "Game Over!      Player 1 win!"));
  ASSERT_TRUE(waitForTextAt(session, 0, kPromptRow, kPrompt));
  const PaneGrid pane = session.capture();
  EXPECT_EQ(pane.rowText(kEndTextRow), "Game Over!      Player 1 win!");
  // The last stone's line is drawn in green with the rest of the board as it was.
  const testing::BoardView board = readPaneBoard(pane, xterm().looks);
  testing::SaveRecord won = shortGameAfter14();
  const int bottomRow[3][2] = {{2, 0}, {2, 1}, {2, 2}};
  const int topRow[3][2] = {{0, 0}, {0, 1}, {0, 2}};
  won.stones(2, 1, "xxx ... ...").won(2, 1, 2, topRow).stones(0, 2, "... ... ooo");
  won.won(0, 2, 1, bottomRow);
  testing::BoardView expected = boardFor(won);
  expected.cells[0][2][1][1].attribute = testing::kPlainAttribute;  // no cursor after the win
  EXPECT_EQ(board, expected) << "expected:\n"
                             << describe(expected) << "shown:\n"
                             << describe(board);
  EXPECT_EQ(statuses(session), "");

  session.sendKeys({"x"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
  EXPECT_EQ(statuses(session), "0\n");
}

TEST(GameInTerminalTest, SavedGameComesBackInTheNextRunWithBoardColoursPlayerAndCursor) {
  if (const std::string why = sessionUnavailable(utf8()); !why.empty()) GTEST_SKIP() << why;
  TmuxSession session(
      gameSession(xterm(), utf8(), runGameKeepingStatus() + "; " + runGameKeepingStatus()));
  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"1"});
  session.sendKeys(shortGameKeys(0, 14));
  // Player 1 steers the cursor off the centre before saving.
  session.sendKeys({"Up", "Left"});
  const testing::SaveRecord position = shortGameAfter14().cursor(0, 2, 0, 0);
  ASSERT_TRUE(waitForPosition(session, xterm().looks, position));
  const PaneGrid before = session.capture();

  session.sendKeys({"s"});
  ASSERT_TRUE(waitForTextAt(session, 32, 25, kSavedMessage));
  EXPECT_EQ(readFile(session.workingDirectory() / kSaveFile), testing::saveText(position));
  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();

  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"0"});
  ASSERT_TRUE(waitForPosition(session, xterm().looks, position));
  const PaneGrid after = session.capture();
  // The whole board and status line, cell by cell with their colours, as they were.
  for (int row = 0; row <= 23; ++row) {
    for (int column = 0; column < 47; ++column) {
      const PaneCell& was = before.cell(column, row);
      const PaneCell& is = after.cell(column, row);
      EXPECT_TRUE(was.text == is.text && lookOf(was) == lookOf(is))
          << "column " << column << ", row " << row << ": \"" << is.text << "\" " << lookOf(is)
          << ", was \"" << was.text << "\" " << lookOf(was);
    }
  }
  // The turn goes on where it was saved: Enter plays on the cursor cell, whose cell (0,0) names
  // the won grid (0,0), so player 2 chooses freely from the first open grid, (0,2).
  session.sendKeys({"Enter"});
  testing::SaveRecord played = position;
  played.stones(0, 2, "o.. ... o..").turn(2, false).cursor(0, 2, 1, 1);
  ASSERT_TRUE(waitForPosition(session, xterm().looks, played));
  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 2)) << session.capture().toString();
  EXPECT_EQ(statuses(session), "0\n0\n");
}

}  // namespace
}  // namespace quelmora::terminal_testing
