// quelmora-solo in a real terminal (tmux). The stones on the pane are followed as they appear,
// each checked against the referee as a move the player to move could make. The computer plays
// itself to a win or a draw at every level; it answers a person's moves, the person's stone shown
// first; q and s act while it thinks and other keys typed then are dropped; a game saved in solo
// play loads in quelmora and in quelmora-solo, where the computer takes its side again.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "level.h"
#include "pane_board.h"
#include "record_view.h"
#include "referee_moves.h"
#include "save_record.h"
#include "terminal_kinds.h"
#include "terminal_steps.h"
#include "tmux_driver.h"

namespace quelmora::terminal_testing {
namespace {

using testing::Referee;
using testing::SaveRecord;
using testing::StoneFollower;

// A game of the slowest level, under a loaded machine, takes well under this.
constexpr std::chrono::minutes kWholeGame{5};
constexpr char kDrawText[] = "游戏结束！平局！";

const TerminalType& xterm() {
  return terminalTypes().front();
}
const LocaleKind& utf8() {
  return localeKinds().front();
}

// Shell words that run quelmora-solo with `options` and append its exit status to status.txt.
std::string runSolo(const std::string& options) {
  return std::string(QUELMORA_SOLO_BINARY) + " " + options + "; echo $? >> " + kStatusFile;
}

TmuxSession soloSession(const std::string& command) {
  return TmuxSession(gameSession(xterm(), utf8(), command));
}

// tmux names of the keys the referee found for a move.
std::vector<std::string> keyNames(const std::vector<int>& codes) {
  std::vector<std::string> names;
  for (std::size_t i = 1; i < codes.size(); i += 2) {
    names.push_back(codes[i] == 72   ? "Up"
                    : codes[i] == 75 ? "Left"
                    : codes[i] == 77 ? "Right"
                                     : "Down");
  }
  names.push_back("Enter");
  return names;
}

// Follows the pane's stones until `done` holds; a capture caught with a glyph half drawn is
// passed over. Fails at the first stone no player could have placed, or at the deadline.
::testing::AssertionResult follow(const TmuxSession& session, StoneFollower& follower,
                                  const std::function<bool()>& done,
                                  std::chrono::milliseconds deadline = kWholeGame) {
  std::string fault;
  const bool held = session.waitFor(
      [&] {
        const testing::BoardView board = readPaneBoard(session.capture(), xterm().looks);
        for (int index = 0; index < 81; ++index) {
          if (board.at(testing::CellPlace::at(index)).stone < 0) return false;
        }
        fault = follower.follow(board);
        return !fault.empty() || done();
      },
      deadline);
  if (!fault.empty()) return ::testing::AssertionFailure() << fault;
  if (!held) {
    return ::testing::AssertionFailure()
           << "not reached after " << follower.stonesPlaced() << " stones:\n"
           << session.capture().toString();
  }
  return ::testing::AssertionSuccess();
}

bool ended(const StoneFollower& follower) {
  return follower.referee().end() != Referee::End::kNone;
}

// Every case needs tmux and its UTF-8 locale; without them it skips, saying why.
void skipWithoutTmux() {
  if (const std::string why = sessionUnavailable(utf8()); !why.empty()) GTEST_SKIP() << why;
}

class SoloLevels : public ::testing::TestWithParam<engine::Level> {
 protected:
  void SetUp() override { skipWithoutTmux(); }
};

class SoloInTerminal : public ::testing::Test {
 protected:
  void SetUp() override { skipWithoutTmux(); }
};

TEST_P(SoloLevels, ComputerPlaysItselfToAWinOrADrawByMovesAPlayerCouldMake) {
  TmuxSession session = soloSession(
      runSolo(std::string("--computer both --seed 7 --level ") + engine::nameOf(GetParam())));
  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"1"});
  StoneFollower follower;
  ASSERT_TRUE(follow(session, follower, [&] { return ended(follower); }));

  const Referee& referee = follower.referee();
  const std::string endText =
      referee.end() == Referee::End::kWon
          ? "Game Over!      Player " + std::to_string(referee.lastMover()) + " win!"
          : kDrawText;
  ASSERT_TRUE(waitForTextAt(session, 0, 23, endText));
  // Below the win text; a row lower after the draw text, which fills its row and wraps.
  ASSERT_TRUE(session.waitForText(kPrompt)) << session.capture().toString();
  session.sendKeys({"x"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
  EXPECT_EQ(statuses(session), "0\n");
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, SoloLevels, ::testing::ValuesIn(engine::kLevels),
                         [](const auto& info) { return std::string(engine::nameOf(info.param)); });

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

// The first move, the centre, and s and q in the same breath: they reach the game while the
// computer thinks, and the save holds the position it was thinking about.
SaveRecord afterTheCentre() {
  return SaveRecord().stones(1, 1, "... .o. ...").turn(2, true).cursor(1, 1, 1, 1);
}

TEST_F(SoloInTerminal, SaveAndQuitActWhileTheComputerThinks) {
  TmuxSession session = soloSession(runSolo("--level expert --seed 1"));
  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"1"});
  session.sendKeys({"Enter", "s", "q"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
  EXPECT_EQ(statuses(session), "0\n");
  EXPECT_EQ(readFile(session.workingDirectory() / kSaveFile), testing::saveText(afterTheCentre()));
}

// Arrows, Enter and other keys typed while the computer plays never reach the game: at the
// person's next turn the cursor stands where the turn starts, and a save then holds just that.
TEST_F(SoloInTerminal, OtherKeysTypedWhileTheComputerPlaysAreDropped) {
  TmuxSession session = soloSession(runSolo("--level hard --seed 2"));
  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"1"});
  session.sendKeys({"Enter", "Left", "Left", "x", "Enter", "Up"});
  StoneFollower follower;
  ASSERT_TRUE(follow(session, follower, [&] { return follower.stonesPlaced() == 2; }));
  session.sendKeys({"s"});
  ASSERT_TRUE(waitForTextAt(session, 32, 25, kSavedMessage));
  EXPECT_EQ(readFile(session.workingDirectory() / kSaveFile),
            testing::saveText(follower.referee().record()));
  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
}

// Saved in solo play while the computer was to move; loaded in quelmora, which shows the same
// position; loaded in quelmora-solo, where the computer makes its move.
TEST_F(SoloInTerminal, GameSavedInSoloPlayLoadsInEitherProgram) {
  TmuxSession session = soloSession(runSolo("--level easy --seed 5") + "; " +
                                    runGameKeepingStatus() + "; " + runSolo("--level easy"));
  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"1"});
  session.sendKeys({"Enter", "s", "q"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
  ASSERT_EQ(readFile(session.workingDirectory() / kSaveFile), testing::saveText(afterTheCentre()));

  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"0"});
  ASSERT_TRUE(waitForPosition(session, xterm().looks, afterTheCentre()));
  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 2)) << session.capture().toString();

  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"0"});
  StoneFollower follower(afterTheCentre());
  ASSERT_TRUE(follow(session, follower, [&] { return follower.stonesPlaced() == 1; }));
  ASSERT_TRUE(waitForPosition(session, xterm().looks, follower.referee().record()));
  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 3)) << session.capture().toString();
  EXPECT_EQ(statuses(session), "0\n0\n0\n");
}

}  // namespace
}  // namespace quelmora::terminal_testing
