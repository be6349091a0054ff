// quelmora-solo in a real terminal (tmux). It answers a person's moves, the person's stone shown
// first; s and q act during its turn; Ctrl-L then draws the screen again and reaches neither the
// game nor the computer; a game saved in solo play loads in quelmora and in quelmora-solo, where
// the computer takes its side again. Where the person's keys must come during the computer's turn,
// the computer pauses a minute between its keys, so that they surely do.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "pane_board.h"
#include "record_view.h"
#include "save_record.h"
#include "solo_in_tmux.h"

namespace quelmora::terminal_testing {
namespace {

using testing::SaveRecord;
using testing::StoneFollower;

// A minute between the computer's keys: its turn outlasts any key the test sends.
constexpr char kSlowComputer[] = " --delay 60000";

class SoloInTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = soloSessionUnavailable(); !why.empty()) GTEST_SKIP() << why;
  }
};

// The person plays player 1 by the keys; each of its stones shows alone before the computer's
// answer comes.
TEST_F(SoloInTerminal, ComputerAnswersThePersonsMovesAfterShowingThem) {
  TmuxSession session = soloSession(runSolo("--level normal --seed 3"));
  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"1"});
  StoneFollower follower;
  for (int move = 0; move < 5 && !ended(follower); ++move) {
    const auto moves = testing::movesByKeys(follower.referee().record());
    // A move away from the cursor's cell, so that the person's keys steer too.
    const auto chosen = std::prev(moves.end());
    session.sendKeys(keyNames(chosen->second));
    const int before = follower.stonesPlaced();
    ASSERT_TRUE(follow(session, follower, [&] { return follower.stonesPlaced() > before; }));
    EXPECT_EQ(follower.stonesPlaced(), before + 1) << "the computer's stone came with the person's";
    ASSERT_TRUE(follow(session, follower,
                       [&] { return ended(follower) || follower.referee().record().side == 1; }));
  }
  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
  EXPECT_EQ(statuses(session), "0\n");
}

// The first move: the centre.
SaveRecord afterTheCentre() {
  return SaveRecord().stones(1, 1, "... .o. ...").turn(2, true).cursor(1, 1, 1, 1);
}

// s and q reach the game during the computer's turn, and the save holds the position it was given.
TEST_F(SoloInTerminal, SaveAndQuitActDuringTheComputersTurn) {
  TmuxSession session =
      soloSession(runSolo(std::string("--level expert --seed 1") + kSlowComputer));
  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"1"});
  session.sendKeys({"Enter", "s", "q"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
  EXPECT_EQ(statuses(session), "0\n");
  EXPECT_EQ(readFile(session.workingDirectory() / kSaveFile), testing::saveText(afterTheCentre()));
}

// Stray text over the pane during the computer's turn; Ctrl-L draws the screen whole again, and the
// game is where it was: a save then holds the position the computer was given.
TEST_F(SoloInTerminal, CtrlLDuringTheComputersTurnRepaintsAndReachesNeitherGameNorComputer) {
  TmuxSession session =
      soloSession(runSolo(std::string("--level normal --seed 4") + kSlowComputer));
  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"1"});
  session.sendKeys({"Enter"});
  ASSERT_TRUE(waitForPosition(session, soloTerminal().looks, afterTheCentre()));
  const PaneGrid whole = session.capture();
  constexpr char kStray[] = "Broadcast message from root: going down";
  std::ofstream(paneTty(session)) << "\r\n" << kStray << "\r\n";
  ASSERT_TRUE(session.waitForText(kStray)) << session.capture().toString();
  session.sendKeys({"C-l"});
  ASSERT_TRUE(session.waitFor([&] {
    return sameCells(session.capture(), whole, session.columns(), session.rows());
  })) << sameCells(session.capture(), whole, session.columns(), session.rows()).message();
  session.sendKeys({"s", "q"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
  EXPECT_EQ(statuses(session), "0\n");
  EXPECT_EQ(readFile(session.workingDirectory() / kSaveFile), testing::saveText(afterTheCentre()));
}

// Saved in solo play while the computer was to move; loaded in quelmora, which shows the same
// position; loaded in quelmora-solo, where the computer makes its move.
TEST_F(SoloInTerminal, GameSavedInSoloPlayLoadsInEitherProgram) {
  TmuxSession session = soloSession(runSolo(std::string("--level easy --seed 5") + kSlowComputer) +
                                    "; " + runGameKeepingStatus() + "; " + runSolo("--level easy"));
  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"1"});
  session.sendKeys({"Enter", "s", "q"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
  ASSERT_EQ(readFile(session.workingDirectory() / kSaveFile), testing::saveText(afterTheCentre()));

  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"0"});
  ASSERT_TRUE(waitForPosition(session, soloTerminal().looks, afterTheCentre()));
  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 2)) << session.capture().toString();

  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"0"});
  StoneFollower follower(afterTheCentre());
  ASSERT_TRUE(follow(session, follower, [&] { return follower.stonesPlaced() == 1; }));
  ASSERT_TRUE(waitForPosition(session, soloTerminal().looks, follower.referee().record(),
                              lastStone(afterTheCentre(), follower.referee().record())));
  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 3)) << session.capture().toString();
  EXPECT_EQ(statuses(session), "0\n0\n0\n");
}

}  // namespace
}  // namespace quelmora::terminal_testing
