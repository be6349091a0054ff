// Terminals the game meets now and then: one left in non-blocking mode by a crashed program (the
// game sleeps until a key comes, neither spinning nor polling, and gives the mode back), and
// terminals it cannot use - dumb, of an unknown type, without cursor addressing, or no terminal at
// all - refused in one line on standard error with status 1 and nothing drawn.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>

#include "child_process.h"
#include "input_wait.h"
#include "process_watch.h"
#include "pty_game.h"
#include "tmux_driver.h"
#include "written_modes.h"

namespace quelmora::terminal_testing {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kIdlePeriod{500};
// A game waiting for a key sleeps until one comes: none is expected, and two leave room for an
// event of the machine's own. A game that polls every 10 ms wakes about 45 times in the period,
// every 100 ms 4 times; one that spins never sleeps at all.
constexpr long kMostIdleWakeUps = 2;

TEST(NonBlockingTerminalTest, GameWaitsWithoutSpinningAndGivesTheModeBack) {
  PtyGameOptions options;
  options.nonBlocking = true;
  PtyGame game(options);
  ASSERT_TRUE(game.waitForKey()) << "no menu";

  const long before = contextSwitches(game.pid());
  std::this_thread::sleep_for(kIdlePeriod);
  const long wakeUps = contextSwitches(game.pid()) - before;
  EXPECT_LE(wakeUps, kMostIdleWakeUps)
      << wakeUps << " wake-ups in " << kIdlePeriod.count() << " ms idle";
  EXPECT_TRUE(testing::sleepsInAnInputWait(game.pid())) << "not asleep waiting for a key";

  game.type("1");
  ASSERT_TRUE(game.waitForKey()) << "no board";
  game.type("q");
  const int status = game.waitForEnd();
  ASSERT_TRUE(status >= 0 && WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(game.flags() & O_NONBLOCK, 0) << "the terminal's non-blocking mode was not given back";
  EXPECT_TRUE(givesTheTerminalBack(game.output()));
}

struct RefusedCase {
  const char* name;
  const char* term;  // nullptr: no TERM at all
  const char* message;
};

void PrintTo(const RefusedCase& refused, std::ostream* out) {
  *out << refused.name;
}

class RefusedTerminalTest : public ::testing::TestWithParam<RefusedCase> {
 protected:
  // A terminfo entry of the tests' own: a VT100 that cannot place the cursor.
  static void SetUpTestSuite() {
    terminfo_ =
        std::filesystem::temp_directory_path() / ("quelmora-terminfo-" + std::to_string(getpid()));
    std::filesystem::create_directories(terminfo_);
    const auto source = terminfo_ / "no-cursor-addressing.src";
    std::ofstream(source) << "quelmora-no-cup|a VT100 that cannot place the cursor,\n"
                             "\tcup@, use=vt100,\n";
    const ChildResult compiled = runChild({"tic", "-o", terminfo_.string(), source.string()});
    ASSERT_TRUE(compiled.exited && compiled.status == 0) << compiled.errors;
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    std::filesystem::remove_all(terminfo_, ignored);
  }

  static std::filesystem::path terminfo_;
};

std::filesystem::path RefusedTerminalTest::terminfo_;

TEST_P(RefusedTerminalTest, SaysWhyInOneLineAndDrawsNothing) {
  PtyGameOptions options;
  options.environment = {{"LANG", "C.UTF-8"}, {"TERMINFO", terminfo_.string()}};
  if (GetParam().term != nullptr) options.environment.emplace_back("TERM", GetParam().term);
  PtyGame game(options);
  const int status = game.waitForEnd();
  ASSERT_TRUE(status >= 0 && WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(game.errors(), GetParam().message);
  EXPECT_EQ(game.output(), "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Terminals, RefusedTerminalTest, ::testing::Values(
    RefusedCase{"Dumb", "dumb",
                "quelmora: cannot use the terminal type \"dumb\" (it cannot place the cursor)\n"},
    RefusedCase{"WithoutCursorAddressing", "quelmora-no-cup",
                "quelmora: cannot use the terminal type \"quelmora-no-cup\" (it cannot place the "
                "cursor)\n"},
    RefusedCase{"Unknown", "no-such-terminal",
                "quelmora: cannot use the terminal type \"no-such-terminal\" (unknown to "
                "terminfo)\n"},
    RefusedCase{"NoTermVariable", nullptr,
                "quelmora: cannot use the terminal type \"\" (unknown to terminfo)\n"}
), [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(NoTerminalTest, SaysSoInOneLineAndExitsWithStatus1) {
  const ChildResult result = runChild({quelmoraBinary()}, "/dev/null");
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors, "quelmora: standard input and output must be a terminal\n");
  EXPECT_EQ(result.output, "");
}

}  // namespace
}  // namespace quelmora::terminal_testing
