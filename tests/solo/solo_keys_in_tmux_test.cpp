// quelmora-solo's own keys and marks in a real terminal (tmux), read with capture-pane -e: the
// computer's last stone underscored on every colour model; u after one, two and five exchanges
// giving exactly the screen of the person's earlier turn, and s its save; u during the computer's
// turn; h moving the cursor to an empty cell the person may play and placing nothing; a save's
// outcome kept in view through the computer's stone, on a writable disk and a full one; the side
// line after a load with the other side for the computer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "pane_board.h"
#include "process_watch.h"
#include "record_view.h"
#include "save_record.h"
#include "solo_in_tmux.h"

namespace quelmora::terminal_testing {
namespace {

using testing::BoardView;
using testing::CellPlace;
using testing::SaveRecord;
using testing::StoneFollower;

constexpr char kSaved[] = "已保存！";
constexpr char kSaveFailed[] = "保存失败";
class SoloKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = soloSessionUnavailable(); !why.empty()) GTEST_SKIP() << why;
  }
};

const TerminalType& typeNamed(const std::string& name) {
  for (const TerminalType& type : terminalTypes()) {
    if (name == type.name) return type;
  }
  throw std::logic_error("no terminal type " + name);
}

// Plays the person's move to the last cell their keys reach, then follows the pane until the
// person is to move again (or the game ends); the pane then shows `follower`'s record, the
// computer's stone marked.
::testing::AssertionResult exchange(TmuxSession& session, StoneFollower& follower) {
  const SaveRecord before = follower.referee().record();
  const auto moves = testing::movesByKeys(before);
  session.sendKeys(keyNames(std::prev(moves.end())->second));
  const int stones = follower.stonesPlaced();
  if (auto followed = follow(session, follower,
                             [&] {
                               return ended(follower) || (follower.stonesPlaced() >= stones + 2 &&
                                                          follower.referee().record().side == 1);
                             });
      !followed) {
    return followed;
  }
  SaveRecord afterPersons = before;
  const int persons = std::prev(moves.end())->first;
  (&afterPersons.board[0][0][0][0])[persons] = 1;
  return waitForPosition(session, soloTerminal().looks, follower.referee().record(),
                         lastStone(afterPersons, follower.referee().record()));
}

class MarkOnEveryColourModel : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (const std::string why = soloSessionUnavailable(); !why.empty()) GTEST_SKIP() << why;
  }
};

// The computer moves first: its stone shows underscored; once the person's stone shows, no longer.
TEST_P(MarkOnEveryColourModel, ComputersLastStoneIsUnderscoredUntilThePersonsNext) {
  const TerminalType& type = typeNamed(GetParam());
  TmuxSession session(gameSession(type, localeKinds().front(),
                                  runSolo("--computer 1 --delay 0 --level easy --seed 2")));
  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"1"});
  StoneFollower follower;
  ASSERT_TRUE(follow(session, follower, [&] { return follower.stonesPlaced() == 1; }));
  const int computers = lastStone(SaveRecord(), follower.referee().record());
  ASSERT_TRUE(waitForPosition(session, type.looks, follower.referee().record(), computers));

  const SaveRecord turn = follower.referee().record();
  const auto moves = testing::movesByKeys(turn);
  session.sendKeys(keyNames(moves.begin()->second));
  const CellPlace first = CellPlace::at(computers);
  ASSERT_TRUE(session.waitFor([&] {
    const BoardView board = readPaneBoard(session.capture(), type.looks);
    const CellPlace persons = CellPlace::at(moves.begin()->first);
    // The next turn's cursor may start on it: what matters is that it is no longer underscored.
    const std::uint16_t attribute = board.at(first).attribute;
    return board.at(persons).stone == 2 && attribute != kUnknownAttribute &&
           (attribute & testing::kMarkAttribute) == 0;
  })) << describe(readPaneBoard(session.capture(), type.looks));
}

// Every terminal type the game is tried on but xterm-mono: without colours the mark blinks
// besides, and xterm-mono has no blink, so that its mark looks as a stone of player 1's line.
std::vector<const char*> terminalNames() {
  std::vector<const char*> names;
  for (const TerminalType& type : terminalTypes()) {
    if (std::string(type.term) != "xterm-mono") names.push_back(type.name);
  }
  return names;
}

INSTANTIATE_TEST_SUITE_P(Terminals, MarkOnEveryColourModel, ::testing::ValuesIn(terminalNames()),
                         [](const auto& info) { return std::string(info.param); });

class TakeBackInTerminal : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (const std::string why = soloSessionUnavailable(); !why.empty()) GTEST_SKIP() << why;
  }
};

// n exchanges, then u: the pane is the one of the person's turn before the last, cell for cell,
// and s saves that turn's record.
TEST_P(TakeBackInTerminal, ShowsAndSavesThePersonsEarlierTurn) {
  const int exchanges = GetParam();
  TmuxSession session = soloSession(runSolo("--level normal --delay 0 --seed 6"));
  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"1"});
  ASSERT_TRUE(waitForPosition(session, soloTerminal().looks, SaveRecord()));
  StoneFollower follower;
  std::vector<PaneGrid> panes{session.capture()};
  std::vector<SaveRecord> records{SaveRecord()};
  for (int i = 0; i < exchanges; ++i) {
    ASSERT_TRUE(exchange(session, follower));
    ASSERT_FALSE(ended(follower)) << "the game ended after " << i + 1 << " exchanges";
    panes.push_back(session.capture());
    records.push_back(follower.referee().record());
  }
  session.sendKeys({"u"});
  const PaneGrid& earlier = panes[static_cast<std::size_t>(exchanges - 1)];
  ASSERT_TRUE(session.waitFor([&] {
    return sameCells(session.capture(), earlier, session.columns(), session.rows());
  })) << sameCells(session.capture(), earlier, session.columns(), session.rows()).message();
  session.sendKeys({"s"});
  ASSERT_TRUE(waitForTextAt(session, 32, 25, kSaved));
  EXPECT_EQ(readFile(session.workingDirectory() / kSaveFile),
            testing::saveText(records[static_cast<std::size_t>(exchanges - 1)]));
  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
  EXPECT_EQ(statuses(session), "0\n");
}

INSTANTIATE_TEST_SUITE_P(Exchanges, TakeBackInTerminal, ::testing::Values(1, 2, 5));

// u while the computer plays (it pauses a minute between keys): back to the game's start.
TEST_F(SoloKeys, TakeBackDuringTheComputersTurn) {
  TmuxSession session = soloSession(runSolo("--level hard --delay 60000 --seed 8"));
  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"1"});
  ASSERT_TRUE(waitForPosition(session, soloTerminal().looks, SaveRecord()));
  const PaneGrid start = session.capture();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(waitForPosition(session, soloTerminal().looks,
                              SaveRecord().stones(1, 1, "... .o. ...").turn(2, true)));
  session.sendKeys({"u"});
  ASSERT_TRUE(session.waitFor([&] {
    return sameCells(session.capture(), start, session.columns(), session.rows());
  })) << sameCells(session.capture(), start, session.columns(), session.rows()).message();
  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
}

// A loaded turn whose cursor starts on a stone: h walks it to an empty cell the person may play,
// and nothing is placed; Enter then places the person's stone there. The computer steps without a
// pause, so that its walk is over once the program waits for a key with none left to read; s then
// shows where the cursor stopped, in the save and, once its message shows, on the pane.
TEST_F(SoloKeys, HintWalksTheCursorToAMoveAndPlacesNothing) {
  const SaveRecord loaded = SaveRecord()
                                .stones(0, 0, "... .o. ...")
                                .stones(1, 1, "... .x. ...")
                                .turn(1, true)
                                .cursor(1, 1, 1, 1);
  // The computer's only stone, which the record tells as its last: marked from the load on.
  constexpr int kComputersStone = 40;
  TmuxSession session = soloSession(runSolo("--level normal --delay 0 --seed 1"));
  std::ofstream(session.workingDirectory() / kSaveFile, std::ios::binary)
      << testing::saveText(loaded);
  ASSERT_TRUE(waitForMenu(session));
  const std::vector<int> games = descendantsNamed(session.state().pid, "quelmora-solo");
  ASSERT_EQ(games.size(), 1u);
  session.sendKeys({"0"});
  ASSERT_TRUE(waitForPosition(session, soloTerminal().looks, loaded, kComputersStone));
  session.sendKeys({"h"});
  const std::string tty = paneTty(session);
  int waiting = 0;
  ASSERT_TRUE(session.waitFor([&] {
    waiting = waitsForKeyWithNothingQueued(games.front(), tty) ? waiting + 1 : 0;
    return waiting == 2;
  })) << session.capture().toString();
  std::filesystem::remove(session.workingDirectory() / kSaveFile);
  session.sendKeys({"s"});
  ASSERT_TRUE(waitForTextAt(session, 32, 25, kSaved));

  const std::optional<SaveRecord> saved =
      testing::parseSaveText(readFile(session.workingDirectory() / kSaveFile));
  ASSERT_TRUE(saved.has_value());
  const CellPlace hinted{saved->gridRow, saved->gridColumn, saved->cursorRow, saved->cursorColumn};
  EXPECT_EQ(testing::movesByKeys(loaded).count(hinted.index()), 1u) << hinted;
  SaveRecord shown = loaded;
  shown.cursor(hinted.gridRow, hinted.gridColumn, hinted.row, hinted.column);
  EXPECT_EQ(*saved, shown) << "the hint placed a stone, or left the turn";
  ASSERT_TRUE(waitForPosition(session, soloTerminal().looks, shown, kComputersStone));

  StoneFollower follower(loaded);
  session.sendKeys({"Enter"});
  ASSERT_TRUE(follow(session, follower, [&] { return follower.stonesPlaced() >= 1; }));
  EXPECT_EQ((&follower.referee().record().board[0][0][0][0])[hinted.index()], 1);
  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
}

// Why this machine cannot give a program a full disk of its own, or "".
std::string fullDiskUnavailable() {
  if (std::system("unshare -m true >/dev/null 2>&1") != 0) {
    return "no mount namespace can be made here (unshare -m)";
  }
  return "";
}

struct SaveCase {
  const char* name;
  bool fullDisk;
  const char* outcome;
};

void PrintTo(const SaveCase& c, std::ostream* out) {
  *out << c.name;
}

class SaveOutcomeInTerminal : public ::testing::TestWithParam<SaveCase> {
 protected:
  void SetUp() override {
    if (const std::string why = soloSessionUnavailable(); !why.empty()) GTEST_SKIP() << why;
    if (GetParam().fullDisk) {
      if (const std::string why = fullDiskUnavailable(); !why.empty()) GTEST_SKIP() << why;
    }
  }
};

// s typed with the person's stone is read in the computer's turn; the computer's stone clears the
// game's message field, but the outcome stays in view at the person's turn until their next key.
TEST_P(SaveOutcomeInTerminal, StaysInViewThroughTheComputersStone) {
  const SaveCase& c = GetParam();
  const std::string solo = std::string(QUELMORA_SOLO_BINARY) + " --level easy --delay 0 --seed 4";
  // A full disk: a tmpfs of its own, filled, in a mount namespace of the game's own.
  const std::string command =
      c.fullDisk ? "unshare -m sh -c 'mkdir -p disk && mount -t tmpfs -o size=16k tmpfs disk && "
                   "cd disk && { cat /dev/zero > filler 2>/dev/null; " +
                       solo + "; echo $? >> ../" + kStatusFile + "; }'"
                 : runSolo("--level easy --delay 0 --seed 4");
  TmuxSession session = soloSession(command);
  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"1"});
  StoneFollower follower;
  session.sendKeys({"Enter", "s"});
  ASSERT_TRUE(follow(session, follower, [&] { return follower.stonesPlaced() == 2; }));
  ASSERT_TRUE(waitForTextAt(session, 32, 25, c.outcome));
  session.sendKeys({"Left"});
  ASSERT_TRUE(waitForTextAt(session, 32, 25, "        "));
  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
  EXPECT_EQ(statuses(session), "0\n");
}

INSTANTIATE_TEST_SUITE_P(Disks, SaveOutcomeInTerminal,
                         ::testing::Values(SaveCase{"Writable", false, kSaved},
                                           SaveCase{"Full", true, kSaveFailed}),
                         [](const auto& info) { return std::string(info.param.name); });

// A game saved while the computer played 2 is loaded with the computer on 1: the person holds ×,
// and the line below the board says so, at the menu and after the load, with the keys that act
// (none at the menu; h on the loaded turn, which has nothing to take back). The record tells the
// computer's last stone, the only one: it is marked.
TEST_F(SoloKeys, SideLineAndMarkAfterALoadWithTheOtherSide) {
  TmuxSession session = soloSession(runSolo("--level easy --delay 60000 --seed 5") + "; " +
                                    runSolo("--computer 1 --level hard --delay 60000"));
  ASSERT_TRUE(waitForMenu(session));
  ASSERT_TRUE(waitForSideLine(session, "你执○  easy"));
  session.sendKeys({"1"});
  session.sendKeys({"Enter", "s", "q"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
  ASSERT_TRUE(waitForMenu(session));
  ASSERT_TRUE(waitForSideLine(session, "你执×  hard"));
  session.sendKeys({"0"});
  const SaveRecord loaded = SaveRecord().stones(1, 1, "... .o. ...").turn(2, true);
  ASSERT_TRUE(waitForPosition(session, soloTerminal().looks, loaded, 40));
  EXPECT_TRUE(waitForSideLine(session, "你执×  hard   [h]提示"));
  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 2)) << session.capture().toString();
}

}  // namespace
}  // namespace quelmora::terminal_testing
