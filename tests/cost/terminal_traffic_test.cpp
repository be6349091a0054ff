// What the terminal front end sends to the terminal for the long game, in a pseudo-terminal:
// after the opening every key press reaches the terminal in at most one write call, and the bytes
// of the opening, of an arrow key and of a stone stay within what the front end is known to need.
// Counts of bytes and calls are exact for a given terminal type; the ceilings leave room for
// small changes in the terminal library, not for a frame sent twice.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <vector>

#include "game_harness.h"
#include "game_in_process.h"
#include "long_game.h"
#include "play_game.h"
#include "pty_child.h"

namespace quelmora::cost {
namespace {

using testing::CursorAnswers;

struct TrafficCase {
  const char* name;
  const char* term;
  CursorAnswers answers;  // AmbiguousWide: the terminal draws "─", "○", "×"... two columns wide
  // The most the front end may send, in bytes.
  long opening;  // menu and first board
  double arrow;  // per arrow key, on average
  double stone;  // per stone, on average
};

void PrintTo(const TrafficCase& traffic, std::ostream* out) {
  *out << traffic.name;
}

class TerminalTrafficTest : public ::testing::TestWithParam<TrafficCase> {};

TEST_P(TerminalTrafficTest, EveryKeyInOneWriteAndNoMoreBytesThanNeeded) {
  const TrafficCase& traffic = GetParam();
  const std::vector<std::string> names = testing::longGameKeys();
  ASSERT_GE(testing::countOf(names, "enter"), 40) << "long_game.keys is missing or short";

  testing::GameHarness game;  // a working directory of its own for the saves
  testing::PtyChild child(
      80, 30,
      [&] {
        useTerminal(traffic.term);
        return quelmora::playGame();
      },
      traffic.answers);
  const testing::GameTraffic played = testing::playKeys(child, names);
  ASSERT_EQ(played.failure, "") << "shown:\n" << child.output();
  ASSERT_EQ(child.finish(), 0) << "the game did not end after its last key";

  const long opening = static_cast<long>(played.menu.size() + played.keys.front().shown.size());
  const std::vector<testing::KeyTraffic> afterOpening(played.keys.begin() + 1, played.keys.end());
  const double arrow = testing::averageBytes(afterOpening, testing::isArrow);
  const double stone = testing::averageBytes(afterOpening, testing::isStone);
  std::printf("%s: opening %ld bytes, %.1f per arrow key, %.1f per stone\n", traffic.name, opening,
              arrow, stone);
  EXPECT_LE(opening, traffic.opening);
  EXPECT_LE(arrow, traffic.arrow);
  EXPECT_LE(stone, traffic.stone);
  for (std::size_t i = 0; i < afterOpening.size(); ++i) {
    const testing::KeyTraffic& key = afterOpening[i];
    // A save also writes its file: its calls are not the terminal's alone.
    if (key.name == "s" || key.writes < 0) continue;
    EXPECT_LE(key.writes, 1) << "key " << i + 1 << " (" << key.name << ")";
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalTrafficTest,
    ::testing::Values(
        TrafficCase{"Xterm256", "xterm-256color", CursorAnswers::Narrow, 3569, 51.9, 78.0},
        TrafficCase{"Screen", "screen", CursorAnswers::Narrow, 2749, 45.8, 67.6},
        TrafficCase{"Xterm256AmbiguousWide", "xterm-256color", CursorAnswers::AmbiguousWide,
                    2779, 50.8, 76.2}),
    [](const ::testing::TestParamInfo<TrafficCase>& info) { return info.param.name; });
// clang-format on

}  // namespace
}  // namespace quelmora::cost
