// quelmora-duel's host in tmux against crowds on the loopback address, each client bound to a
// source address of its own: wrong codes from hundreds of addresses are compared no faster than
// the host's budget allows, and strangers who hold connections open without a word never keep the
// friend from joining or from joining again.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "attempt_limiter.h"
#include "duel_in_tmux.h"
#include "loopback_crowd.h"
#include "messages.h"

namespace quelmora::terminal_testing {
namespace {

using Clock = std::chrono::steady_clock;
using network::AttemptLimiter;

constexpr int kWrongCode = static_cast<int>(network::RefusalReason::WrongCode);
// How long the guessers guess: long enough for thousands of tries on a fast machine.
constexpr std::chrono::seconds kGuessing{4};

// The most codes the host may compare in `elapsed`, whatever the addresses: its budget.
std::size_t mostComparedIn(Clock::duration elapsed) {
  return static_cast<std::size_t>(AttemptLimiter::kBudgetBurst + 1 +
                                  elapsed / AttemptLimiter::kBudgetInterval);
}

std::string described(const LoopbackCrowd::Tally& tally) {
  std::string text = std::to_string(tally.opened) + " connections, " +
                     std::to_string(tally.closedByHost) + " closed by the host, refusals:";
  for (const auto& [reason, count] : tally.refusals) {
    text += " " + std::to_string(count) + " of reason " + std::to_string(reason);
  }
  return text;
}

std::size_t compared(const LoopbackCrowd& crowd) {
  const LoopbackCrowd::Tally tally = crowd.tally();
  const auto found = tally.refusals.find(kWrongCode);
  return found == tally.refusals.end() ? 0 : found->second;
}

class DuelStrangers : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = duelUnavailable(utf8Locale()); !why.empty()) GTEST_SKIP() << why;
    host_ = startHost();
    port_ = hostPort(*host_);
    ASSERT_NE(port_, 0) << host_->capture().toString();
  }

  LoopbackCrowd::Options crowd(std::size_t addresses, std::size_t connectionsEach,
                               LoopbackCrowd::Behaviour behaviour, int group) const {
    LoopbackCrowd::Options options;
    options.port = port_;
    options.addresses = addresses;
    options.connectionsEach = connectionsEach;
    options.behaviour = behaviour;
    options.group = group;
    return options;
  }

  std::unique_ptr<TmuxSession> host_;
  int port_ = 0;
};

TEST_F(DuelStrangers, WrongCodesFrom300AddressesAreComparedNoFasterThanTheBudget) {
  const Clock::time_point start = Clock::now();
  LoopbackCrowd guessers(crowd(300, 1, LoopbackCrowd::Behaviour::kGuess, 0));
  std::this_thread::sleep_for(kGuessing);
  guessers.stop();
  const Clock::duration elapsed = Clock::now() - start;
  const LoopbackCrowd::Tally tally = guessers.tally();
  EXPECT_LE(compared(guessers), mostComparedIn(elapsed))
      << described(tally) << " in " << std::chrono::duration<double>(elapsed).count() << " s";
  EXPECT_GT(compared(guessers), 0U) << described(tally);
  EXPECT_TRUE(host_->waitForText(kWaitingText));
}

// One address holding eight connections, and 300 holding one each, every one opened again as soon
// as the host closes it: the friend joins, and joins again after their program is killed.
TEST_F(DuelStrangers, StrangersHoldingConnectionsNeverKeepTheFriendOut) {
  struct Crowd {
    std::size_t addresses;
    std::size_t connectionsEach;
  };
  for (const Crowd shape : {Crowd{1, 8}, Crowd{300, 1}}) {
    SCOPED_TRACE(std::to_string(shape.addresses) + " addresses");
    if (shape.addresses > 1) {
      host_ = startHost();
      port_ = hostPort(*host_);
      ASSERT_NE(port_, 0);
    }
    LoopbackCrowd strangers(
        crowd(shape.addresses, shape.connectionsEach, LoopbackCrowd::Behaviour::kIdle, 2));
    ASSERT_TRUE(host_->waitFor(
        [&] { return strangers.tally().opened >= shape.addresses * shape.connectionsEach; }));
    auto joiner = startJoiner(port_);
    ASSERT_TRUE(waitForMenu(*host_)) << joiner->capture().toString();
    ASSERT_TRUE(waitForMenu(*joiner)) << joiner->capture().toString();
    host_->sendKeys({"1", "Enter"});
    const testing::SaveRecord first = [] {
      testing::Referee referee;
      referee.press(13);
      return referee.record();
    }();
    ASSERT_TRUE(waitForPosition(*joiner, duelTerminal().looks, first));

    const int friendProgram = joiner->waitForChild("quelmora-duel");
    ASSERT_NE(friendProgram, 0);
    ASSERT_EQ(kill(friendProgram, SIGKILL), 0);
    ASSERT_TRUE(host_->waitForText(kFriendDroppedText));
    joiner = startJoiner(port_);
    EXPECT_TRUE(waitForPosition(*joiner, duelTerminal().looks, first))
        << joiner->capture().toString();
    EXPECT_TRUE(waitForPosition(*host_, duelTerminal().looks, first));
  }
}

}  // namespace
}  // namespace quelmora::terminal_testing
