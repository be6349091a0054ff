// quelmora-solo plays itself to a win or a draw at every level in tmux, every stone on the pane a
// move the player to move could make, the end text and its prompt as the game's own, the solo
// program's ending below the board, and q there ending the program. The computer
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
  // Below the board, the solo program's own ending: who won, the level, the score; the choices.
  const std::string level = engine::nameOf(GetParam());
  const std::string ending = referee.end() == Referee::End::kDrawn
                                 ? "平局  " + level + "   ○0:0× 平1"
                             : referee.lastMover() == 1 ? "○赢了  " + level + "   ○1:0× 平0"
                                                        : "×赢了  " + level + "   ○0:1× 平0";
  EXPECT_TRUE(waitForSideLine(session, ending));
  EXPECT_TRUE(waitForSideLine(session, "[n]再来一局 [q]退出", kChoicesRow));
  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
  EXPECT_EQ(statuses(session), "0\n");
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, SoloLevels, ::testing::ValuesIn(engine::kLevels),
                         [](const auto& info) { return std::string(engine::nameOf(info.param)); });

}  // namespace
}  // namespace quelmora::terminal_testing
