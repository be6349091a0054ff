// Whole games of quelmora-duel between two tmux terminals on the loopback address, one to a win and
// one to a draw, each move chosen by the rules oracle and typed by the player to move; the other's
// terminal shows every stone. Midway the friend saves: both save files hold the bytes quelmora
// writes for the position. At the end each side leaves on its own key.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

#include "duel_in_tmux.h"

namespace quelmora::terminal_testing {
namespace {

using testing::Referee;

struct GameCase {
  const char* name;
  Referee::End end;
  int hostSide;
};

void PrintTo(const GameCase& game, std::ostream* out) {
  *out << game.name;
}

class DuelGames : public ::testing::TestWithParam<GameCase> {
 protected:
  void SetUp() override {
    if (const std::string why = duelUnavailable(utf8Locale()); !why.empty()) GTEST_SKIP() << why;
  }
};

TEST_P(DuelGames, EveryStoneShowsOnBothTerminalsAndSavesMatchQuelmoras) {
  const GameCase game = GetParam();
  const std::vector<PlannedMove> plan = planGame(game.end);
  ASSERT_FALSE(plan.empty()) << "no random game ended so";
  auto host = startHost("--side " + std::to_string(game.hostSide));
  const int port = hostPort(*host);
  ASSERT_NE(port, 0) << host->capture().toString();
  auto joiner = startJoiner(port);
  ASSERT_TRUE(waitForMenu(*host));
  ASSERT_TRUE(waitForMenu(*joiner));
  host->sendKeys({"1"});

  playPlan(*host, *joiner, plan, game.hostSide, [&](std::size_t move) {
    if (move != plan.size() / 2) return;
    joiner->sendKeys({"s"});
    EXPECT_TRUE(waitForSave(*host, plan[move].after));
    EXPECT_TRUE(waitForSave(*joiner, plan[move].after));
  });
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const char* over = game.end == Referee::End::kWon ? "Game Over!" : "游戏结束！平局！";
  EXPECT_TRUE(host->waitForText(over)) << host->capture().toString();
  EXPECT_TRUE(host->waitForText(kPrompt));
  EXPECT_TRUE(joiner->waitForText(over)) << joiner->capture().toString();
  EXPECT_TRUE(joiner->waitForText(kGameOverLine)) << joiner->capture().toString();
  joiner->sendKeys({"x"});
  EXPECT_EQ(waitForExit(*joiner), 0);
  // The friend gone after the end: the host's line says the game is over, not that they are away.
  EXPECT_FALSE(host->waitForText(kFriendAwayText, std::chrono::seconds(1)))
      << host->capture().toString();
  EXPECT_TRUE(host->waitForText("游戏结束")) << host->capture().toString();
  host->sendKeys({"x"});
  EXPECT_EQ(waitForExit(*host), 0);
}

INSTANTIATE_TEST_SUITE_P(ToTheEnd, DuelGames,
                         ::testing::Values(GameCase{"WonHostFirst", Referee::End::kWon, 1},
                                           GameCase{"DrawnFriendFirst", Referee::End::kDrawn, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelmora::terminal_testing
