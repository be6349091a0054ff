// quelmora-duel in two tmux terminals on the loopback address: keys of the player not to move are
// dropped, never kept; the friend is told the host chooses at the menu until play begins; a wrong
// code, a third player and strangers are turned away while the host goes on; a friend killed
// mid-game joins again where the game was; a host killed ends the friend's program with its save
// kept; a small terminal on one side, and GBK on one side with UTF-8 on the other.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>

#include "connector.h"
#include "duel_in_tmux.h"
#include "platform_calls.h"
#include "referee.h"

namespace quelmora::terminal_testing {
namespace {

using testing::Referee;
using testing::SaveRecord;

constexpr int kEnter = 13;
constexpr int kExtended = 224;
constexpr int kUp = 72;
constexpr int kLeft = 75;

// The record after `codes` from a new game, as the rules oracle plays them.
SaveRecord after(std::initializer_list<int> codes) {
  Referee referee;
  for (const int code : codes) referee.press(code);
  return referee.record();
}

// A connection to the host on 127.0.0.1 that sends `bytes`, then nothing. Made and sent on as the
// program does (network/), so that a host that turns it away at once raises no SIGPIPE here.
class Stranger {
 public:
  Stranger(int port, const std::string& bytes) {
    std::string error;
    std::optional<network::SocketFd> connected =
        network::connectTo("127.0.0.1", static_cast<std::uint16_t>(port), connectDeadline(), error);
    if (!connected) return;
    socket_ = std::move(*connected);
    connected_ = network::platform::sendSome(socket_.get(), bytes.data(), bytes.size()) ==
                 static_cast<ssize_t>(bytes.size());
  }

  // Whether the host closes the connection by `deadline`, whatever it says first.
  bool closedBy(std::chrono::steady_clock::time_point deadline) const {
    while (connected_ && std::chrono::steady_clock::now() < deadline) {
      pollfd readable = {socket_.get(), POLLIN, 0};
      if (poll(&readable, 1, 50) <= 0) continue;
      char bytes[256];
      if (recv(socket_.get(), bytes, sizeof bytes, 0) <= 0) return true;
    }
    return false;
  }

 private:
  // Far more than a connection on loopback takes.
  static std::chrono::steady_clock::time_point connectDeadline() {
    return std::chrono::steady_clock::now() + std::chrono::seconds(5);
  }

  network::SocketFd socket_;
  bool connected_ = false;
};

class DuelInTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = duelUnavailable(utf8Locale()); !why.empty()) GTEST_SKIP() << why;
  }

  // A host playing 1 and its friend, both at the start menu; false when they never get there.
  ::testing::AssertionResult startPair(const std::string& hostArguments = "",
                                       const LocaleKind& hostLocale = utf8Locale(),
                                       const LocaleKind& joinerLocale = utf8Locale(),
                                       int joinerColumns = 80, int joinerRows = 30) {
    host_ = startHost(hostArguments, hostLocale);
    port_ = hostPort(*host_);
    if (port_ == 0) return ::testing::AssertionFailure() << host_->capture().toString();
    joiner_ = startJoiner(port_, kJoinCode, joinerLocale, joinerColumns, joinerRows);
    if (auto menu = waitForMenu(*host_); !menu) return menu;
    if (joinerColumns >= 47 && joinerRows >= 30) return waitForMenu(*joiner_);
    return ::testing::AssertionSuccess();
  }

  std::unique_ptr<TmuxSession> host_;
  std::unique_ptr<TmuxSession> joiner_;
  int port_ = 0;
};

// The friend's arrows and Enter on the host's turn, and the host's on the friend's, change nothing,
// then or later: the saves each side's s makes meanwhile hold the position as it was. The friend
// is told that the host chooses at the menu. The host's q ends the game for both.
TEST_F(DuelInTerminal, KeysOfThePlayerNotToMoveAreDropped) {
  ASSERT_TRUE(startPair());
  EXPECT_TRUE(joiner_->waitForText("The host chooses")) << joiner_->capture().toString();
  host_->sendKeys({"1"});
  ASSERT_TRUE(waitForPosition(*joiner_, duelTerminal().looks, SaveRecord{}));

  joiner_->sendKeys({"Down", "Down", "Enter", "s"});
  EXPECT_TRUE(waitForSave(*host_, SaveRecord{}));
  EXPECT_TRUE(waitForSave(*joiner_, SaveRecord{}));

  const SaveRecord first = after({kExtended, kUp, kEnter});
  host_->sendKeys({"Up", "Enter"});
  ASSERT_TRUE(waitForPosition(*joiner_, duelTerminal().looks, first));
  host_->sendKeys({"Left", "Enter", "s"});
  EXPECT_TRUE(waitForSave(*host_, first));
  EXPECT_TRUE(waitForSave(*joiner_, first));

  // The friend's stone, and at once keys that come once the turn has passed: dropped too.
  const SaveRecord second = after({kExtended, kUp, kEnter, kExtended, kLeft, kEnter});
  joiner_->sendKeys({"Left", "Enter", "Down", "Enter", "s"});
  EXPECT_TRUE(waitForSave(*host_, second));
  EXPECT_TRUE(waitForSave(*joiner_, second));
  ASSERT_TRUE(waitForPosition(*host_, duelTerminal().looks, second));
  ASSERT_TRUE(waitForPosition(*joiner_, duelTerminal().looks, second));

  host_->sendKeys({"q"});
  EXPECT_EQ(waitForExit(*host_), 0);
  EXPECT_TRUE(joiner_->waitForText("left the game. Any key ends."))
      << joiner_->capture().toString();
  joiner_->sendKeys({"x"});
  EXPECT_EQ(waitForExit(*joiner_), 0);
  EXPECT_TRUE(joiner_->waitForText("quelmora-duel: player 1 (the host) left the game"))
      << joiner_->capture().toString();
}

// A wrong code: the joiner is told and ends with status 3; the host keeps waiting, says so, and
// the right code then joins. After the free wrong codes, the address is told to wait.
// The friend's line says the host chooses while the game takes the host's keys alone, and goes once
// the host has started the game.
TEST_F(DuelInTerminal, TheFriendIsToldTheHostChoosesUntilPlayBegins) {
  ASSERT_TRUE(startPair());
  EXPECT_TRUE(joiner_->waitForText("The host chooses")) << joiner_->capture().toString();
  host_->sendKeys({"1"});
  ASSERT_TRUE(waitForPosition(*joiner_, duelTerminal().looks, SaveRecord{}));
  const std::string shown = joiner_->capture().toString();
  EXPECT_EQ(shown.find("The host chooses"), std::string::npos) << shown;
}

TEST_F(DuelInTerminal, WrongCodeIsRefusedAndTheHostKeepsWaiting) {
  host_ = startHost();
  port_ = hostPort(*host_);
  ASSERT_NE(port_, 0);
  auto wrong = startJoiner(port_, "not-the-code");
  EXPECT_EQ(waitForExit(*wrong), 3);
  EXPECT_TRUE(wrong->waitForText("the host refused the code")) << wrong->capture().toString();
  EXPECT_TRUE(host_->waitForText("Wrong code from 127.0.0.1: refused."));
  EXPECT_TRUE(host_->waitForText(kWaitingText));

  joiner_ = startJoiner(port_);
  EXPECT_TRUE(waitForMenu(*host_));
  EXPECT_TRUE(waitForMenu(*joiner_));
}

TEST_F(DuelInTerminal, RepeatedWrongCodesMakeTheAddressWait) {
  host_ = startHost();
  port_ = hostPort(*host_);
  ASSERT_NE(port_, 0);
  const std::string wrongJoin = runDuel("join 127.0.0.1:" + std::to_string(port_) + " bad-code-1");
  auto guesser = std::make_unique<TmuxSession>(
      gameSession(duelTerminal(), utf8Locale(),
                  wrongJoin + "; " + wrongJoin + "; " + wrongJoin + "; " + wrongJoin));
  ASSERT_TRUE(waitForStatuses(*guesser, 4)) << guesser->capture().toString();
  EXPECT_EQ(statuses(*guesser), "3\n3\n3\n3\n");
  EXPECT_TRUE(guesser->waitForText("too many wrong codes from this address: try again in"))
      << guesser->capture().toString();
  EXPECT_TRUE(host_->waitForText("waits")) << host_->capture().toString();
  EXPECT_TRUE(host_->waitForText(kWaitingText));
}

// A third player with the right code is refused while the game runs; a web browser and a sender
// that never finishes its first frame are cut off, the latter when the protocol's time for a frame
// is out. The game goes on undisturbed.
TEST_F(DuelInTerminal, ThirdConnectionAndStrangersAreTurnedAwayAndTheGameGoesOn) {
  ASSERT_TRUE(startPair());
  host_->sendKeys({"1"});
  const Stranger browser(port_, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  const Stranger slow(port_, std::string("\x01\x00", 2));
  auto third = startJoiner(port_);
  EXPECT_EQ(waitForExit(*third), 3);
  EXPECT_TRUE(third->waitForText("the host is playing with someone else"));
  EXPECT_TRUE(host_->waitForText("127.0.0.1 tried to join: refused."));
  // A frame may take 5 s, a hello 10 s: a stranger is gone by then, and a little more.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(12);
  EXPECT_TRUE(browser.closedBy(limit));
  EXPECT_TRUE(slow.closedBy(limit));
  host_->sendKeys({"Enter"});
  EXPECT_TRUE(waitForPosition(*joiner_, duelTerminal().looks, after({kEnter})));
}

// The friend's program killed mid-game: the host says so and waits; the same join continues where
// the game was, the whole screen sent again, and a save then reaches the new friend's directory.
TEST_F(DuelInTerminal, FriendKilledJoinsAgainWhereTheGameWas) {
  ASSERT_TRUE(startPair());
  host_->sendKeys({"1"});
  host_->sendKeys({"Enter"});
  const SaveRecord first = after({kEnter});
  ASSERT_TRUE(waitForPosition(*joiner_, duelTerminal().looks, first));
  const int friendProgram = joiner_->waitForChild("quelmora-duel");
  ASSERT_NE(friendProgram, 0);
  ASSERT_EQ(kill(friendProgram, SIGKILL), 0);
  EXPECT_TRUE(host_->waitForText("Your friend's connection dropped."))
      << host_->capture().toString();
  EXPECT_TRUE(host_->waitForText("Your friend is away: s saves, q ends the game."));

  joiner_ = startJoiner(port_);
  ASSERT_TRUE(waitForPosition(*joiner_, duelTerminal().looks, first))
      << joiner_->capture().toString();
  const SaveRecord second = after({kEnter, kExtended, kUp, kEnter});
  joiner_->sendKeys({"Up", "Enter", "s"});
  EXPECT_TRUE(waitForSave(*host_, second));
  EXPECT_TRUE(waitForSave(*joiner_, second));
}

// The host killed: the friend's program gives the terminal back, says why, ends with status 4, and
// its save stays.
TEST_F(DuelInTerminal, HostKilledEndsTheFriendsProgramWithItsSaveKept) {
  ASSERT_TRUE(startPair());
  host_->sendKeys({"1"});
  host_->sendKeys({"Enter", "s"});
  const SaveRecord first = after({kEnter});
  ASSERT_TRUE(waitForSave(*joiner_, first));
  const int hostProgram = host_->waitForChild("quelmora-duel");
  ASSERT_NE(hostProgram, 0);
  ASSERT_EQ(kill(hostProgram, SIGKILL), 0);
  EXPECT_EQ(waitForExit(*joiner_), 4);
  EXPECT_TRUE(joiner_->waitForText("quelmora-duel: lost the connection to the host"))
      << joiner_->capture().toString();
  EXPECT_TRUE(waitForSave(*joiner_, first));
}

// A friend's terminal of 40 x 20 shows the notice asking for a larger window, the host's the game;
// the friend's keys still play, and at full size the friend sees the position.
TEST_F(DuelInTerminal, SmallTerminalOnOneSideShowsItsOwnNotice) {
  ASSERT_TRUE(startPair("", utf8Locale(), utf8Locale(), 40, 20));
  EXPECT_TRUE(joiner_->waitForText("Enlarge the window to 47x30 (now 40x20)"))
      << joiner_->capture().toString();
  host_->sendKeys({"1", "Enter"});
  // The friend's keys reach the game only once the host's stone has passed the turn.
  ASSERT_TRUE(waitForPosition(*host_, duelTerminal().looks, after({kEnter})));
  joiner_->sendKeys({"Up", "Enter"});
  const SaveRecord second = after({kEnter, kExtended, kUp, kEnter});
  ASSERT_TRUE(waitForPosition(*host_, duelTerminal().looks, second)) << host_->capture().toString();
  joiner_->resize(80, 30);
  EXPECT_TRUE(waitForPosition(*joiner_, duelTerminal().looks, second))
      << joiner_->capture().toString();
}

// The host in GBK through luit, the friend in UTF-8, and the other way round: each terminal shows
// the game in its own encoding.
TEST_F(DuelInTerminal, GbkOnOneSideUtf8OnTheOther) {
  if (const std::string why = duelUnavailable(gbkLocale()); !why.empty()) GTEST_SKIP() << why;
  for (const bool gbkHost : {true, false}) {
    SCOPED_TRACE(gbkHost ? "GBK host" : "GBK friend");
    ASSERT_TRUE(
        startPair("", gbkHost ? gbkLocale() : utf8Locale(), gbkHost ? utf8Locale() : gbkLocale()));
    host_->sendKeys({"1", "Enter"});
    ASSERT_TRUE(waitForPosition(*joiner_, duelTerminal().looks, after({kEnter})));
    joiner_->sendKeys({"Up", "Enter"});
    const SaveRecord second = after({kEnter, kExtended, kUp, kEnter});
    EXPECT_TRUE(waitForPosition(*host_, duelTerminal().looks, second))
        << host_->capture().toString();
    EXPECT_TRUE(waitForPosition(*joiner_, duelTerminal().looks, second))
        << joiner_->capture().toString();
    joiner_->sendKeys({"q"});
    EXPECT_TRUE(host_->waitForText("left the game. Any key ends.")) << host_->capture().toString();
    host_->sendKeys({"x"});
    EXPECT_EQ(waitForExit(*host_), 0);
    EXPECT_EQ(waitForExit(*joiner_), 0);
  }
}

}  // namespace
}  // namespace quelmora::terminal_testing
