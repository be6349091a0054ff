// Each program ended by a signal it can catch says goodbye first: the friend's screen tells that
// the host's program was ended, not that the connection dropped, and ends with status 0 on a key;
// the host's screen tells that the friend's program ended, and the game waits for them as it does
// for a dropped connection. (A SIGKILL, which no program can catch, is the dropped connection:
// duel_in_terminal_test.cpp.)
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "duel_in_tmux.h"
#include "referee.h"

namespace quelmora::terminal_testing {
namespace {

constexpr char kHostEndedText[] = "主机结束了程序。按任意键退出";
constexpr char kHostEndedWords[] =
    "quelmora-duel: the host's program was ended, and the game with it";
constexpr char kFriendEndedText[] = "朋友退出了程序，等朋友回来";

struct Ending {
  const char* name;
  int signal;
};
constexpr Ending kEndings[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}};

class DuelEndings : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = duelUnavailable(utf8Locale()); !why.empty()) GTEST_SKIP() << why;
  }

  // A host and its friend in a game the host has begun with a stone.
  ::testing::AssertionResult startGame() {
    host_ = startHost();
    const int port = hostPort(*host_);
    if (port == 0) return ::testing::AssertionFailure() << host_->capture().toString();
    port_ = port;
    joiner_ = startJoiner(port_);
    if (auto menu = waitForMenu(*host_); !menu) return menu;
    if (auto menu = waitForMenu(*joiner_); !menu) return menu;
    host_->sendKeys({"1", "Enter"});
    testing::Referee referee;
    referee.press(13);
    first_ = referee.record();
    return waitForPosition(*joiner_, duelTerminal().looks, first_);
  }

  std::unique_ptr<TmuxSession> host_;
  std::unique_ptr<TmuxSession> joiner_;
  int port_ = 0;
  testing::SaveRecord first_;
};

TEST_F(DuelEndings, AHostEndedByASignalSaysGoodbye) {
  for (const Ending& ending : kEndings) {
    SCOPED_TRACE(ending.name);
    ASSERT_TRUE(startGame());
    const int hostProgram = host_->waitForChild("quelmora-duel");
    ASSERT_NE(hostProgram, 0);
    ASSERT_EQ(kill(hostProgram, ending.signal), 0);
    EXPECT_TRUE(joiner_->waitForText(kHostEndedText)) << joiner_->capture().toString();
    joiner_->sendKeys({"x"});
    EXPECT_EQ(waitForExit(*joiner_), 0) << joiner_->capture().toString();
    EXPECT_TRUE(joiner_->waitForText(kHostEndedWords)) << joiner_->capture().toString();
  }
}

TEST_F(DuelEndings, AFriendEndedByASignalSaysGoodbyeAndMayComeBack) {
  for (const Ending& ending : kEndings) {
    SCOPED_TRACE(ending.name);
    ASSERT_TRUE(startGame());
    const int friendProgram = joiner_->waitForChild("quelmora-duel");
    ASSERT_NE(friendProgram, 0);
    ASSERT_EQ(kill(friendProgram, ending.signal), 0);
    EXPECT_TRUE(host_->waitForText(kFriendEndedText)) << host_->capture().toString();
    EXPECT_TRUE(host_->waitForText(kFriendAwayText)) << host_->capture().toString();
    joiner_ = startJoiner(port_);
    EXPECT_TRUE(waitForPosition(*joiner_, duelTerminal().looks, first_))
        << joiner_->capture().toString();
  }
}

}  // namespace
}  // namespace quelmora::terminal_testing
