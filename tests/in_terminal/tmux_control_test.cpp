// The control client's patience: a loaded machine may keep the client and its server waiting for
// a processor, and the harness waits on while they work; a server that has stopped, so that neither
// works, loses the client after ten seconds, as before, its report saying so. (A control client's
// input and output are the server's to read and write: the server is what stops answering.)
#include "tmux_control.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace quelmora::terminal_testing {
namespace {

TEST(TmuxControlTest, AStoppedServerLosesTheClientNotWaitedFor) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "no tmux";
  const std::string socket = "quelmora-control-test-" + std::to_string(getpid());
  const std::vector<std::string> tmux = {"tmux", "-L", socket, "-f", "/dev/null"};
  const std::string server = "tmux -L " + socket + " -f /dev/null";
  ASSERT_EQ(std::system((server + " new-session -d -s idle 'sleep 600'").c_str()), 0);

  TmuxControl control;
  control.start(tmux, "idle", {});
  const int serverPid = std::stoi(control.run({"display-message", "-p", "#{pid}"}));
  ASSERT_GT(serverPid, 0);
  ASSERT_EQ(kill(serverPid, SIGSTOP), 0);
  const auto asked = std::chrono::steady_clock::now();
  try {
    control.run({"display-message", "-p", "still here"});
    ADD_FAILURE() << "a stopped server answered";
  } catch (const TmuxControl::Lost& lost) {
    EXPECT_NE(std::string(lost.what()).find("neither working"), std::string::npos) << lost.what();
  }
  // Ten seconds of silence, and one more look: never the minute a busy machine gets.
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(30));
  kill(serverPid, SIGCONT);
  control.stop();
  std::system((server + " kill-server 2>/dev/null").c_str());
}

}  // namespace
}  // namespace quelmora::terminal_testing
