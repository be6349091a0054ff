// The end of a game and the hint in quelmora-solo in a real terminal (tmux): each ending's line
// and choices below the game's own end texts; n after a win and after a draw, x swapping the
// sides, u back into play; the lines' columns in UTF-8, GBK and on a terminal that draws
// ambiguous characters wide, on the narrowest terminal the game takes; the score after three
// games; the same hint twice, and Enter during the hint's walk playing the hinted cell.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "pane_board.h"
#include "record_view.h"
#include "save_record.h"
#include "solo_in_tmux.h"
#include "solo_positions.h"

namespace quelmora::terminal_testing {
namespace {

using testing::SaveRecord;

constexpr char kChoices[] = "[n]再来一局 [x]换边再来 [u]悔棋 [q]退出";

struct EndingCase {
  const char* name;
  SaveRecord (*position)();
  int place;  // the person's stone
  const char* endText;
  const char* line;
  const char* key;         // what the person chooses
  const char* nextLine;    // the side line after it; none: the loaded turn's again
  bool computerMovesNext;  // the computer's stone comes before the person's turn
};

void PrintTo(const EndingCase& c, std::ostream* out) {
  *out << c.name;
}

class EndingsInTerminal : public ::testing::TestWithParam<EndingCase> {
 protected:
  void SetUp() override {
    if (const std::string why = soloSessionUnavailable(); !why.empty()) GTEST_SKIP() << why;
  }
};

// Loads `position` in the session's quelmora-solo: the person's turn shown whole, its side line
// last.
void load(TmuxSession& session, const SaveRecord& position) {
  std::ofstream(session.workingDirectory() / kSaveFile, std::ios::binary)
      << testing::saveText(position);
  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"0"});
  ASSERT_TRUE(session.waitFor([&] { return columnOf(session.capture(), kSideRow, "[h]") >= 0; }))
      << session.capture().toString();
}

// The person's stone ends the game (or lets the computer end it); the line says how, the choices
// are named, and the game's end text stands above; the person's choice then leads on.
TEST_P(EndingsInTerminal, TheLineSaysHowAndTheChoiceLeadsOn) {
  const EndingCase& c = GetParam();
  const SaveRecord position = c.position();
  TmuxSession session = soloSession(runSolo("--level normal --delay 0 --seed 2"));
  load(session, position);
  const PaneGrid loaded = session.capture();
  session.sendKeys(keyNames(testing::movesByKeys(position).at(c.place)));
  ASSERT_TRUE(waitForSideLine(session, c.line));
  ASSERT_TRUE(waitForSideLine(session, kChoices, kChoicesRow));
  EXPECT_TRUE(waitForTextAt(session, 0, 23, c.endText));
  EXPECT_TRUE(session.capture().contains(kPrompt));

  session.sendKeys({c.key});
  if (c.nextLine == nullptr) {
    // Back to the loaded turn, exactly as it was shown, where play goes on.
    ASSERT_TRUE(session.waitFor([&] {
      return sameCells(session.capture(), loaded, session.columns(), session.rows());
    })) << sameCells(session.capture(), loaded, session.columns(), session.rows()).message();
    // The same stone again ends the game again, counted once: the result taken back was not.
    session.sendKeys(keyNames(testing::movesByKeys(position).at(c.place)));
    EXPECT_TRUE(waitForSideLine(session, c.line));
    EXPECT_TRUE(waitForSideLine(session, kChoices, kChoicesRow));
  } else {
    ASSERT_TRUE(waitForSideLine(session, c.nextLine));
    EXPECT_TRUE(waitForSideLine(session, "", kChoicesRow));
    EXPECT_FALSE(session.capture().contains(kPrompt));
    if (c.computerMovesNext) {
      testing::StoneFollower follower;
      EXPECT_TRUE(follow(session, follower, [&] { return follower.stonesPlaced() == 1; }));
    } else {
      EXPECT_TRUE(waitForPosition(session, soloTerminal().looks, SaveRecord()));
    }
  }
  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
  EXPECT_EQ(statuses(session), "0\n");
}

INSTANTIATE_TEST_SUITE_P(
    EachEnding, EndingsInTerminal,
    ::testing::Values(EndingCase{"PersonWinsThenNewGame", testing::personWinsInOne,
                                 testing::kWinningPlace, "Game Over!      Player 1 win!",
                                 "你赢了  normal   你1:0电脑 平0", "n",
                                 "你执○  normal   你1:0电脑 平0   [h]提示", false},
                      EndingCase{"DrawThenNewGame", testing::drawInOne, testing::kDrawingPlace,
                                 "游戏结束！平局！", "平局  normal   你0:0电脑 平1", "n",
                                 "你执○  normal   你0:0电脑 平1   [h]提示", false},
                      EndingCase{"DrawThenSwappedSides", testing::drawInOne, testing::kDrawingPlace,
                                 "游戏结束！平局！", "平局  normal   你0:0电脑 平1", "x",
                                 "你执×  normal   你0:0电脑 平1   [h]提示", true},
                      EndingCase{"ComputerWinsThenTakeBack", testing::computerWinsAfterOne,
                                 testing::kOnlyPlace, "Game Over!      Player 2 win!",
                                 "电脑赢了  normal   你0:1电脑 平0", "u", nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

class LineColumns : public ::testing::TestWithParam<LocaleKind> {
 protected:
  void SetUp() override {
    if (const std::string why = sessionUnavailable(GetParam()); !why.empty()) GTEST_SKIP() << why;
  }
};

// The narrowest terminal the game takes: the console's own width.
constexpr int kNarrowestColumns = 47;
constexpr int kNarrowestRows = 30;

// Whether `row` of the pane is blank from `column` on.
bool blankFrom(const PaneGrid& pane, int row, int column) {
  for (int x = column; x < pane.columns(); ++x) {
    if (!pane.cell(x, row).text.empty() && pane.cell(x, row).text != " ") return false;
  }
  return true;
}

// Every character of the lines takes the columns the console gives it, whatever the terminal's
// encoding and widths: the stone of the side line, the Chinese of the ending and its choices. On
// the narrowest terminal the game takes, so that a line one column too wide would wrap.
TEST_P(LineColumns, HoldInEveryLocale) {
  const SaveRecord position = testing::personWinsInOne();
  TmuxSession session(gameSession(soloTerminal(), GetParam(),
                                  runSolo("--level normal --delay 0 --seed 2"), kNarrowestColumns,
                                  kNarrowestRows));
  std::ofstream(session.workingDirectory() / kSaveFile, std::ios::binary)
      << testing::saveText(position);
  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"0"});
  session.sendKeys(keyNames(testing::movesByKeys(position).at(testing::kWinningPlace)));
  ASSERT_TRUE(session.waitFor([&] {
    const PaneGrid pane = session.capture();
    return columnOf(pane, kSideRow, "normal") == 8 && columnOf(pane, kSideRow, "平0") == 27 &&
           columnOf(pane, kChoicesRow, "[q]退出") == 32;
  })) << session.capture().toString();
  session.sendKeys({"n"});
  ASSERT_TRUE(session.waitFor([&] {
    const PaneGrid pane = session.capture();
    return columnOf(pane, kSideRow, "normal") == 8 && columnOf(pane, kSideRow, "[h]提示") == 33;
  })) << session.capture().toString();
  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
}

// The widest line a person meets in play: at expert, after a load that does not tell the
// computer's last stone (two of its stones fit), 41 of the 47 columns, whole on its row.
TEST_P(LineColumns, TheWidestLineFitsTheNarrowestTerminal) {
  TmuxSession session(gameSession(soloTerminal(), GetParam(),
                                  runSolo("--computer 1 --level expert --delay 0 --seed 2"),
                                  kNarrowestColumns, kNarrowestRows));
  std::ofstream(session.workingDirectory() / kSaveFile, std::ios::binary)
      << testing::saveText(testing::lastStoneNotTold());
  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"0"});
  ASSERT_TRUE(session.waitFor([&] {
    const PaneGrid pane = session.capture();
    return columnOf(pane, kSideRow, "expert") == 8 &&
           columnOf(pane, kSideRow, "电脑上一步不明") == 17 &&
           columnOf(pane, kSideRow, "[h]提示") == 34 && blankFrom(pane, kSideRow, 41) &&
           blankFrom(pane, kChoicesRow, 0) && blankFrom(pane, kChoicesRow + 1, 0);
  })) << session.capture().toString();
  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
}

INSTANTIATE_TEST_SUITE_P(Locales, LineColumns,
                         ::testing::Values(localeKinds()[0], localeKinds()[1], localeKinds()[3]),
                         [](const auto& info) { return std::string(info.param.name); });

class SoloSession : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = soloSessionUnavailable(); !why.empty()) GTEST_SKIP() << why;
  }
};

// Three games of the computer against itself, n after each: each ending's line counts the games
// so far, read from the game's own end text.
TEST_F(SoloSession, ScoreAfterThreeGames) {
  TmuxSession session = soloSession(runSolo("--computer both --level easy --delay 5 --seed 3"));
  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"1"});
  int wins[3] = {0, 0, 0};  // draws, ○, ×
  for (int game = 1; game <= 3; ++game) {
    ASSERT_TRUE(session.waitFor(
        [&] { return columnOf(session.capture(), kChoicesRow, "[n]") == 0; }, kWholeGame))
        << "game " << game << ":\n"
        << session.capture().toString();
    const std::string end = session.capture().rowText(23);
    const bool drawn = end.rfind("游戏结束", 0) == 0;
    const int winner = drawn ? 0 : end.find("Player 1") != std::string::npos ? 1 : 2;
    ++wins[winner];
    const std::string score = "○" + std::to_string(wins[1]) + ":" + std::to_string(wins[2]) +
                              "× 平" + std::to_string(wins[0]);
    const std::string result = drawn ? "平局" : winner == 1 ? "○赢了" : "×赢了";
    EXPECT_TRUE(waitForSideLine(session, result + "  easy   " + score)) << "game " << game;
    session.sendKeys({game < 3 ? "n" : "q"});
    if (game < 3) {
      ASSERT_TRUE(waitForSideLine(session, "", kChoicesRow));
    }
  }
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
  EXPECT_EQ(statuses(session), "0\n");
}

// The cursor's cell, read from the pane's highlight; -1 while none or several show.
int cursorOnPane(const PaneGrid& pane) {
  const std::vector<testing::CellPlace> cursor =
      readPaneBoard(pane, soloTerminal().looks).highlighted();
  return cursor.size() == 1 ? cursor.front().index() : -1;
}

// Waits for the hint asked with h to arrive: [h] leaves the line while it searches and walks,
// and comes back once the cursor is there. The cursor's cell then.
int hintArrived(const TmuxSession& session) {
  const bool gone =
      session.waitFor([&] { return columnOf(session.capture(), kSideRow, "[h]") < 0; });
  EXPECT_TRUE(gone) << session.capture().toString();
  EXPECT_TRUE(session.waitFor([&] { return columnOf(session.capture(), kSideRow, "[h]") >= 0; }))
      << session.capture().toString();
  return cursorOnPane(session.capture());
}

// h, the cursor moved off the hint, h again: the same cell. Moved off again, h, and Enter after
// the walk's first arrow: the person's stone goes on that cell, not where the cursor was passing.
TEST_F(SoloSession, TheSameHintTwiceAndEnterDuringItsWalk) {
  const SaveRecord position = testing::hintAWalkAway();
  TmuxSession session = soloSession(runSolo("--level easy --delay 300 --seed 9"));
  load(session, position);
  session.sendKeys({"h"});
  const int hinted = hintArrived(session);
  ASSERT_GE(hinted, 0);
  EXPECT_EQ(testing::movesByKeys(position).count(hinted), 1u) << hinted;

  session.sendKeys({"Left", "Up"});
  ASSERT_TRUE(session.waitFor([&] {
    const int at = cursorOnPane(session.capture());
    return at >= 0 && at != hinted;
  }));
  session.sendKeys({"h"});
  EXPECT_EQ(hintArrived(session), hinted);

  session.sendKeys({"Left", "Up"});
  int away = -1;
  ASSERT_TRUE(session.waitFor([&] {
    away = cursorOnPane(session.capture());
    return away >= 0 && away != hinted;
  }));
  session.sendKeys({"h"});
  ASSERT_TRUE(session.waitFor([&] {
    const int at = cursorOnPane(session.capture());
    return at >= 0 && at != away;
  })) << session.capture().toString();
  session.sendKeys({"Enter"});
  testing::StoneFollower follower(position);
  ASSERT_TRUE(follow(session, follower, [&] { return follower.stonesPlaced() >= 1; }));
  EXPECT_EQ((&follower.referee().record().board[0][0][0][0])[hinted], 1);
  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
}

}  // namespace
}  // namespace quelmora::terminal_testing
