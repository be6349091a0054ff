// The main cases of the game on every pair of terminal type (xterm-256color, screen) and locale
// (C.UTF-8, zh_CN.GBK, none, and C.UTF-8 on a terminal that draws ambiguous characters wide), and
// on tmux-256color, linux, xterm-88color, xterm-16color, xterm, xterm-direct, vt100 and xterm-mono
// in C.UTF-8: menu, a stone, won small grids in colour, each player's cursor highlight, save, load
// and q. On each the board stands on the screen map in the colours (or attributes) expected of the
// terminal, the gaps between grids keep the terminal's background, the status and key lines are
// whole and the players' colours can be told apart.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "game_keys.h"
#include "pane_board.h"
#include "save_record.h"
#include "terminal_kinds.h"
#include "terminal_steps.h"
#include "tmux_driver.h"

namespace quelmora::terminal_testing {
namespace {

using Kind = std::tuple<TerminalType, LocaleKind>;

class TerminalMatrixTest : public ::testing::TestWithParam<Kind> {
 protected:
  const TerminalType& type() const { return std::get<0>(GetParam()); }
  const LocaleKind& locale() const { return std::get<1>(GetParam()); }
  const BoardLooks& looks() const { return type().looks; }
};

// Looks of the five attributes, read from the pane at cells known to hold them.
struct SeenLooks {
  CellLook plain;
  CellLook playerOneLine;
  CellLook playerTwoLine;
  CellLook playerOneCursor;
  CellLook playerTwoCursor;
};

CellLook lookAt(const PaneGrid& pane, const testing::CellPlace& place) {
  return lookOf(pane.cell(testing::glyphColumn(place), testing::glyphRow(place)));
}

TEST_P(TerminalMatrixTest, MenuStonesColoursCursorsSaveLoadAndQuit) {
  if (const std::string why = sessionUnavailable(locale()); !why.empty()) GTEST_SKIP() << why;
  TmuxSession session(
      gameSession(type(), locale(), runGameKeepingStatus() + "; " + runGameKeepingStatus()));
  ASSERT_TRUE(waitForMenu(session));

  session.sendKeys({"1"});
  ASSERT_TRUE(waitForPosition(session, looks(), testing::SaveRecord{}));
  EXPECT_TRUE(boardLinesUp(session.capture()));
  EXPECT_TRUE(textLinesWhole(session.capture()));
  EXPECT_TRUE(gapsKeepTheTerminalsBackground(session.capture()));

  // A stone of player 1 sends player 2 to grid (2,0).
  session.sendKeys(shortGameKeys(0, 1));
  ASSERT_TRUE(waitForPosition(
      session, looks(),
      testing::SaveRecord{}.stones(0, 0, "... ... o..").turn(2, true).cursor(2, 0, 1, 1)));

  SeenLooks seen{};
  session.sendKeys(shortGameKeys(1, 13));
  ASSERT_TRUE(waitForPosition(session, looks(), shortGameAfter13()));
  seen.playerTwoCursor = lookAt(session.capture(), {2, 0, 1, 1});

  session.sendKeys(shortGameKeys(13, 14));
  ASSERT_TRUE(waitForPosition(session, looks(), shortGameAfter14()));
  const PaneGrid pane = session.capture();
  EXPECT_TRUE(boardLinesUp(pane));
  EXPECT_TRUE(textLinesWhole(pane));
  seen.plain = lookAt(pane, {1, 1, 1, 1});
  seen.playerOneLine = lookAt(pane, {0, 0, 2, 0});
  seen.playerTwoLine = lookAt(pane, {2, 0, 0, 0});
  seen.playerOneCursor = lookAt(pane, {0, 2, 1, 1});
  const CellLook all[] = {seen.plain, seen.playerOneLine, seen.playerTwoLine, seen.playerOneCursor,
                          seen.playerTwoCursor};
  const bool cursorsAlike = looks().playerOneCursor == looks().playerTwoCursor;
  for (std::size_t i = 0; i < std::size(all); ++i) {
    for (std::size_t j = i + 1; j < std::size(all); ++j) {
      if (cursorsAlike && i == 3 && j == 4) continue;  // only one cursor shows at a time
      EXPECT_NE(all[i], all[j]) << "looks " << i << " and " << j << " (plain, player 1's line, "
                                << "player 2's line, player 1's cursor, player 2's cursor)";
    }
  }

  session.sendKeys({"s"});
  ASSERT_TRUE(waitForTextAt(session, 32, 25, kSavedMessage));
  EXPECT_EQ(readFile(session.workingDirectory() / kSaveFile),
            testing::saveText(shortGameAfter14()));
  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();

  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"0"});
  ASSERT_TRUE(waitForPosition(session, looks(), shortGameAfter14()));
  EXPECT_TRUE(boardLinesUp(session.capture()));
  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 2)) << session.capture().toString();
  EXPECT_EQ(statuses(session), "0\n0\n");
}

std::string kindName(const ::testing::TestParamInfo<Kind>& info) {
  return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
}

// xterm-256color and screen in every locale; the other terminal types, each of its own colour
// model, in UTF-8.
INSTANTIATE_TEST_SUITE_P(TerminalsAndLocales, TerminalMatrixTest,
                         ::testing::Combine(::testing::Values(terminalTypes()[0],
                                                              terminalTypes()[1]),
                                            ::testing::ValuesIn(localeKinds())),
                         kindName);
INSTANTIATE_TEST_SUITE_P(MoreTerminals, TerminalMatrixTest,
                         ::testing::Combine(::testing::ValuesIn(terminalTypes().begin() + 2,
                                                                terminalTypes().end()),
                                            ::testing::Values(localeKinds()[0])),
                         kindName);

}  // namespace
}  // namespace quelmora::terminal_testing
