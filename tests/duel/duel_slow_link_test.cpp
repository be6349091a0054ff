// quelmora-duel through a link of the test's own that holds every byte a second each way: a key
// the friend presses while their screen still shows the host's turn answers that turn, and the host
// drops it even though, by the time it arrives, the turn has passed to the friend. Once the friend
// has been shown their turn, their keys play.
#include <gtest/gtest.h>

#include <chrono>

#include "delaying_relay.h"
#include "duel_in_tmux.h"
#include "referee.h"

namespace quelmora::terminal_testing {
namespace {

using testing::SaveRecord;

// Long enough that the test sees the host's stone and types the friend's key before the friend's
// screen changes, however loaded the machine.
constexpr std::chrono::milliseconds kOneWay{1000};
// The friend's line on the host's turn (the host plays ○).
constexpr char kHostsTurnText[] = "轮到主机下：○";

SaveRecord after(std::initializer_list<int> codes) {
  testing::Referee referee;
  for (const int code : codes) referee.press(code);
  return referee.record();
}

TEST(DuelOverASlowLink, AKeyPressedOnAnEarlierTurnsScreenIsDropped) {
  if (const std::string why = duelUnavailable(utf8Locale()); !why.empty()) GTEST_SKIP() << why;
  auto host = startHost();
  const int port = hostPort(*host);
  ASSERT_NE(port, 0) << host->capture().toString();
  const testing::DelayingRelay relay(static_cast<std::uint16_t>(port), kOneWay);
  ASSERT_NE(relay.port(), 0);
  auto joiner = startJoiner(relay.port());
  ASSERT_TRUE(waitForMenu(*host));
  ASSERT_TRUE(waitForMenu(*joiner));
  host->sendKeys({"1"});
  ASSERT_TRUE(waitForPosition(*joiner, duelTerminal().looks, SaveRecord{}));
  ASSERT_TRUE(joiner->waitForText(kHostsTurnText)) << joiner->capture().toString();

  // The host's stone, which sends the friend to a grid whose middle is free: an Enter of theirs
  // there would place a stone. The friend, still shown the host's turn, presses Enter, then s.
  host->sendKeys({"Up", "Enter"});
  const SaveRecord first = after({224, 72, 13});
  ASSERT_NE(after({224, 72, 13, 13}), first) << "the friend's Enter would place nothing";
  ASSERT_TRUE(waitForPosition(*host, duelTerminal().looks, first));
  const std::string friendSees = joiner->capture().toString();
  ASSERT_NE(friendSees.find(kHostsTurnText), std::string::npos)
      << "the friend's screen changed before the test could type: " << friendSees;
  joiner->sendKeys({"Enter", "s"});
  // The save the friend's s made, after their Enter, holds the host's stone alone.
  EXPECT_TRUE(waitForSave(*host, first));
  EXPECT_TRUE(waitForSave(*joiner, first));
  EXPECT_TRUE(waitForPosition(*host, duelTerminal().looks, first));

  // Shown their turn, the friend plays.
  ASSERT_TRUE(joiner->waitForText("轮到你下：×")) << joiner->capture().toString();
  joiner->sendKeys({"Enter"});
  EXPECT_TRUE(waitForPosition(*host, duelTerminal().looks, after({224, 72, 13, 13})))
      << host->capture().toString();
}

}  // namespace
}  // namespace quelmora::terminal_testing
