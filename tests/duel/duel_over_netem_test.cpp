// A whole game of quelmora-duel over a link with delay and loss: a network namespace of the test's
// own whose loopback device delays every packet 100 ms and loses 5 % of them (tc netem). Every
// stone must show on both terminals as the keys typed place it: no key lost or doubled. Where a
// namespace or netem is not to be had (not root, a kernel without sch_netem), the case skips and
// says why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "duel_in_tmux.h"

namespace quelmora::terminal_testing {
namespace {

// Runs `command` through the shell; "" when it succeeded, else what it printed.
std::string failureOf(const std::string& command) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return "cannot run " + command;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = pclose(pipe);
  if (status == 0) return "";
  return output.empty() ? command + " failed" : output;
}

// A named network namespace with a slow, lossy loopback, removed when the object goes.
class LossyLink {
 public:
  LossyLink() : name_("quelmora-duel-test-" + std::to_string(getpid())) {
    if (geteuid() != 0) {
      why_ = "a network namespace of the test's own needs root (ip netns add)";
      return;
    }
    if (std::string failed = failureOf("ip netns add " + name_); !failed.empty()) {
      why_ = "no network namespace: " + failed;
      return;
    }
    made_ = true;
    for (const std::string step :
         {"ip link set lo up", "tc qdisc add dev lo root netem delay 100ms loss 5%"}) {
      if (std::string failed = failureOf(wrapper() + " " + step); !failed.empty()) {
        why_ = step + ": " + failed;
        return;
      }
    }
  }
  ~LossyLink() {
    if (made_) failureOf("ip netns delete " + name_);
  }
  LossyLink(const LossyLink&) = delete;
  LossyLink& operator=(const LossyLink&) = delete;

  // Why the link cannot be had here, or "".
  const std::string& why() const { return why_; }
  // What runs a command inside the namespace.
  std::string wrapper() const { return "ip netns exec " + name_; }

 private:
  std::string name_;
  std::string why_;
  bool made_ = false;
};

TEST(DuelOverNetem, WholeGameWithDelayAndLossLosesAndDoublesNoKey) {
  if (const std::string why = duelUnavailable(utf8Locale()); !why.empty()) GTEST_SKIP() << why;
  const LossyLink link;
  if (!link.why().empty()) GTEST_SKIP() << link.why();
  const std::vector<PlannedMove> plan = planGame(testing::Referee::End::kWon);
  ASSERT_FALSE(plan.empty());
  auto host = startHost("", utf8Locale(), 80, 30, link.wrapper());
  const int port = hostPort(*host);
  ASSERT_NE(port, 0) << host->capture().toString();
  auto joiner = startJoiner(port, kJoinCode, utf8Locale(), 80, 30, link.wrapper());
  ASSERT_TRUE(waitForMenu(*host));
  ASSERT_TRUE(waitForMenu(*joiner));
  host->sendKeys({"1"});
  playPlan(*host, *joiner, plan, 1);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  EXPECT_TRUE(joiner->waitForText(kGameOverLine)) << joiner->capture().toString();
  joiner->sendKeys({"x"});
  host->sendKeys({"x"});
  EXPECT_EQ(waitForExit(*joiner), 0);
  EXPECT_EQ(waitForExit(*host), 0);
}

}  // namespace
}  // namespace quelmora::terminal_testing
