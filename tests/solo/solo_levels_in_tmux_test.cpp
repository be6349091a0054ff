// quelmora-solo plays itself to a win or a draw at every level in tmux, every stone on the pane a
// move the player to move could make, the end text and its prompt as the game's own. The computer
// steps every 5 ms, so that a game takes little more than its thinking while the pane still shows
// its stones a few at a time.
#include <gtest/gtest.h>

#include <string>

#include "level.h"
#include "solo_in_tmux.h"

namespace quelmora::terminal_testing {
namespace {

using testing::Referee;
using testing::StoneFollower;

constexpr char kDrawText[] = "游戏结束！平局！";

class SoloLevels : public ::testing::TestWithParam<engine::Level> {
 protected:
  void SetUp() override {
    if (const std::string why = soloSessionUnavailable(); !why.empty()) GTEST_SKIP() << why;
  }
};

TEST_P(SoloLevels, ComputerPlaysItselfToAWinOrADrawByMovesAPlayerCouldMake) {
  TmuxSession session = soloSession(runSolo(std::string("--computer both --delay 5 --seed 7 ") +
                                            "--level " + engine::nameOf(GetParam())));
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

}  // namespace
}  // namespace quelmora::terminal_testing
