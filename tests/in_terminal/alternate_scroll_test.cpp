// The alternate scroll mode, in which a terminal sends the mouse wheel as arrow keys on the
// alternate screen: the game turns it off while it runs when the terminal answers that it is on,
// turns it on again while suspended and at the end, and leaves alone a terminal that says it is
// off or does not answer, whose mode it could not give back.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "process_watch.h"
#include "pty_game.h"
#include "written_modes.h"

namespace quelmora::terminal_testing {
namespace {

using testing::AlternateScroll;

struct ScrollCase {
  const char* name;
  AlternateScroll terminal;
  bool offWhilePlaying;
};

void PrintTo(const ScrollCase& scrollCase, std::ostream* out) {
  *out << scrollCase.name;
}

// How many times `bytes` set or reset the alternate scroll mode.
int alternateScrollChanges(const std::string& bytes) {
  int changes = 0;
  for (const char* change : {"\033[?1007h", "\033[?1007l"}) {
    for (auto at = bytes.find(change); at != std::string::npos; at = bytes.find(change, at + 1)) {
      ++changes;
    }
  }
  return changes;
}

// Whether the game has stopped within the deadline; then all it wrote before is collected.
bool stopsSoon(PtyGame& game) {
  const auto end = std::chrono::steady_clock::now() + PtyGame::kDeadline;
  while (!hasStopped(game.pid())) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  game.errors();  // collects the output too
  return true;
}

class AlternateScrollTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(AlternateScrollTest, OffWhileTheGameRunsOnlyWhenTheTerminalSaidOnAndGivenBack) {
  PtyGameOptions options;
  options.alternateScroll = GetParam().terminal;
  PtyGame game(options);
  ASSERT_TRUE(game.waitForKey()) << "no menu";
  EXPECT_EQ(modesAfter(game.output()).alternateScrollOff, GetParam().offWhilePlaying);

  ASSERT_EQ(kill(game.pid(), SIGTSTP), 0);  // as Ctrl-Z sends it
  ASSERT_TRUE(stopsSoon(game)) << "SIGTSTP did not stop it";
  EXPECT_FALSE(modesAfter(game.output()).alternateScrollOff) << "while suspended";
  ASSERT_EQ(kill(game.pid(), SIGCONT), 0);
  ASSERT_TRUE(game.waitForKey()) << "no menu after fg";
  EXPECT_EQ(modesAfter(game.output()).alternateScrollOff, GetParam().offWhilePlaying) << "after fg";

  game.type("1");
  ASSERT_TRUE(game.waitForKey()) << "no board";
  game.type("q");
  ASSERT_GE(game.waitForEnd(), 0) << "q did not end the game";
  EXPECT_TRUE(givesTheTerminalBack(game.output()));
  if (!GetParam().offWhilePlaying) {
    EXPECT_EQ(alternateScrollChanges(game.output()), 0) << "a mode the game could not give back";
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Terminals, AlternateScrollTest, ::testing::Values(
    ScrollCase{"On", AlternateScroll::On, true},
    ScrollCase{"Off", AlternateScroll::Off, false},
    ScrollCase{"Unanswered", AlternateScroll::Unanswered, false}
), [](const ::testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace quelmora::terminal_testing
