// Terminals the game meets now and then: one left in non-blocking mode by a crashed program (the
// game sleeps until a key comes, neither spinning nor polling, and gives the mode back); terminals
// it cannot use - dumb, of an unknown type, without cursor addressing, no TERM, or no terminal at
// all - refused in one line on standard error with status 1 and nothing drawn; a terminal whose
// type the host's terminfo does not know, drawn as a known one of its family, and a locale named
// but not installed, each said in one line on standard error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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
                "quelmora: TERM is not set, so the terminal type is unknown; set it to the "
                "terminal's type (TERM=xterm-256color, say)\n"},
    RefusedCase{"EmptyTermVariable", "",
                "quelmora: TERM is empty, so the terminal type is unknown; set it to the "
                "terminal's type (TERM=xterm-256color, say)\n"}
), [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });
// clang-format on

// What a game started with `environment` and played to its end (1, then q) left: its wait status
// (-1 when it still ran at the deadline), and what it wrote on the terminal and on standard error.
struct PlayedGame {
  int status;
  std::string output;
  std::string errors;
};

PlayedGame playNewGameAndQuit(std::vector<std::pair<std::string, std::string>> environment) {
  PtyGameOptions options;
  options.environment = std::move(environment);
  PtyGame game(options);
  if (game.waitForKey() && !game.ended()) {
    game.type("1");
    if (game.waitForKey() && !game.ended()) game.type("q");
  }
  const int status = game.waitForEnd();
  return {status, game.output(), game.errors()};
}

struct FallbackCase {
  const char* name;
  const char* term;  // made up, so that no host's terminfo has it
  const char* message;
};

void PrintTo(const FallbackCase& fallback, std::ostream* out) {
  *out << fallback.name;
}

class FallbackTerminalTest : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(FallbackTerminalTest, DrawsAsAKnownEntryOfTheFamily) {
  const FallbackCase& fallback = GetParam();
  const PlayedGame played = playNewGameAndQuit({{"LANG", "C.UTF-8"}, {"TERM", fallback.term}});
  ASSERT_TRUE(played.status >= 0 && WIFEXITED(played.status)) << played.status;
  EXPECT_EQ(WEXITSTATUS(played.status), 0);
  EXPECT_EQ(played.errors, fallback.message);
  EXPECT_NE(played.output.find("\u65b0\u6e38\u620f"), std::string::npos) << "no menu drawn";
  EXPECT_TRUE(givesTheTerminalBack(played.output));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Terminals, FallbackTerminalTest, ::testing::Values(
    FallbackCase{"XtermFollower", "xterm-quelmora",
                 "quelmora: the terminal type \"xterm-quelmora\" is unknown to terminfo here; "
                 "drawing as xterm-256color\n"},
    FallbackCase{"KittyVariant", "kitty-quelmora",
                 "quelmora: the terminal type \"kitty-quelmora\" is unknown to terminfo here; "
                 "drawing as xterm-256color\n"},
    FallbackCase{"With256Colours", "quelmora-256color",
                 "quelmora: the terminal type \"quelmora-256color\" is unknown to terminfo here; "
                 "drawing as xterm-256color\n"},
    FallbackCase{"TmuxVariant", "tmux-quelmora",
                 "quelmora: the terminal type \"tmux-quelmora\" is unknown to terminfo here; "
                 "drawing as screen-256color\n"}
), [](const ::testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });
// clang-format on

struct MissingLocaleCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> locale;
  const char* message;
};

void PrintTo(const MissingLocaleCase& locale, std::ostream* out) {
  *out << locale.name;
}

class MissingLocaleTest : public ::testing::TestWithParam<MissingLocaleCase> {};

// The game goes on in a UTF-8 locale.
TEST_P(MissingLocaleTest, IsNamedInOneLineWithTheLocaleUsedInstead) {
  std::vector<std::pair<std::string, std::string>> environment = GetParam().locale;
  environment.emplace_back("TERM", "xterm-256color");
  const PlayedGame played = playNewGameAndQuit(environment);
  ASSERT_TRUE(played.status >= 0 && WIFEXITED(played.status)) << played.status;
  EXPECT_EQ(WEXITSTATUS(played.status), 0);
  EXPECT_EQ(played.errors, GetParam().message);
  EXPECT_NE(played.output.find("\u65b0\u6e38\u620f"), std::string::npos) << "no menu in UTF-8";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Locales, MissingLocaleTest, ::testing::Values(
    MissingLocaleCase{"InLang", {{"LANG", "xx_YY.GBK"}},
                      "quelmora: the locale \"xx_YY.GBK\" named in LANG is not installed; using "
                      "C.UTF-8 instead\n"},
    MissingLocaleCase{"InLcAllOverAnInstalledLang", {{"LANG", "C.UTF-8"}, {"LC_ALL", "xx_YY.GBK"}},
                      "quelmora: the locale \"xx_YY.GBK\" named in LC_ALL is not installed; using "
                      "C.UTF-8 instead\n"},
    MissingLocaleCase{"InLcCtype", {{"LC_CTYPE", "xx_YY.UTF-8"}},
                      "quelmora: the locale \"xx_YY.UTF-8\" named in LC_CTYPE is not installed; "
                      "using C.UTF-8 instead\n"},
    // The character encoding's locale is there: nothing to say.
    MissingLocaleCase{"OnlyForMessages", {{"LANG", "C.UTF-8"}, {"LC_MESSAGES", "xx_YY.UTF-8"}}, ""}
), [](const ::testing::TestParamInfo<MissingLocaleCase>& info) {
  return std::string(info.param.name);
});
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
