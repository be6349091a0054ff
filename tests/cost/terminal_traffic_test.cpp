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
#include "long_game.h"
#include "pty_child.h"

namespace quelmora::cost {
namespace {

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

struct KeyTraffic {
  std::string name;
  long bytes;
  long writes;  // -1 where the game had ended and its count could not be read
};

double averageBytes(const std::vector<KeyTraffic>& keys, bool (*counted)(const std::string&)) {
  long total = 0;
  int count = 0;
  for (const KeyTraffic& key : keys) {
    if (!counted(key.name)) continue;
    total += key.bytes;
    ++count;
  }
  return count == 0 ? 0.0 : static_cast<double>(total) / count;
}

bool isStone(const std::string& name) {
  return name == "enter";
}

class TerminalTrafficTest : public ::testing::TestWithParam<TrafficCase> {};

TEST_P(TerminalTrafficTest, EveryKeyInOneWriteAndNoMoreBytesThanNeeded) {
  const TrafficCase& traffic = GetParam();
  const std::vector<std::string> names = longGameKeys();
  ASSERT_GE(countOf(names, "enter"), 40) << "long_game.keys is missing or short";

  testing::GameHarness game;  // a working directory of its own for the saves
  PtyChild child(
      80, 30,
      [&] {
        useTerminal(traffic.term);
        return quelmora_main();
      },
      traffic.answers);
  ASSERT_TRUE(child.started());

  bool inTime = false;
  const std::string menu = child.waitForKey(inTime);
  ASSERT_TRUE(inTime) << "no menu:\n" << menu;
  const bool keypadTransmit = menu.find("\x1b[?1h") != std::string::npos;

  std::vector<KeyTraffic> keys;
  for (const std::string& name : names) {
    const long before = child.writeCalls();
    child.type(terminalBytes(name, keypadTransmit));
    const std::string shown = child.waitForKey(inTime);
    ASSERT_TRUE(inTime) << "key " << keys.size() << " (" << name << ") got no answer";
    const long after = child.writeCalls();
    keys.push_back({name, static_cast<long>(shown.size()), after < 0 ? -1 : after - before});
  }
  ASSERT_EQ(child.finish(), 0) << "the game did not end after its last key";

  const long opening = static_cast<long>(menu.size()) + keys.front().bytes;
  const std::vector<KeyTraffic> afterOpening(keys.begin() + 1, keys.end());
  const double arrow = averageBytes(afterOpening, isArrow);
  const double stone = averageBytes(afterOpening, isStone);
  std::printf("%s: opening %ld bytes, %.1f per arrow key, %.1f per stone\n", traffic.name, opening,
              arrow, stone);
  EXPECT_LE(opening, traffic.opening);
  EXPECT_LE(arrow, traffic.arrow);
  EXPECT_LE(stone, traffic.stone);
  for (std::size_t i = 0; i < afterOpening.size(); ++i) {
    const KeyTraffic& key = afterOpening[i];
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
