// The question the terminal front end asks the terminal at start (how wide it draws the board's
// glyphs), in a pseudo-terminal whose answers the test chooses: keys typed while the front end
// waits for the answers still reach the game, a key that looks like an answer (F3 with Shift,
// ESC [ 1 ; 2 R) is taken for none, and without answers the locale's widths stand.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

#include "game_harness.h"
#include "game_in_process.h"
#include "play_game.h"
#include "pty_child.h"

namespace quelmora::cost {
namespace {

// The bottom line of a small grid, its glyphs one column wide and each padded to two, or two
// columns wide each.
constexpr char kPaddedBottomLine[] = "\u2514\u2500\u2500\u2500\u2534\u2500\u2500\u2500\u2534";
constexpr char kWideBottomLine[] = "\u2514\u2500\u2534\u2500\u2534\u2500\u2518";

using testing::CursorAnswers;
using testing::PtyChild;

// Collects what the child shows until `text` is among it, for at most ten seconds.
std::string showsUntil(PtyChild& child, const std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (child.output().find(text) == std::string::npos &&
         std::chrono::steady_clock::now() < deadline && child.waitForKey()) {
  }
  return child.output();
}

struct AnswersCase {
  const char* name;
  CursorAnswers answers;
  const char* bottomLine;  // as the board is then drawn
  const char* typed = "1";
};

void PrintTo(const AnswersCase& answers, std::ostream* out) {
  *out << answers.name;
}

class TerminalAnswersTest : public ::testing::TestWithParam<AnswersCase> {};

TEST_P(TerminalAnswersTest, KeysTypedBeforeTheAnswersReachTheGame) {
  testing::GameHarness game;  // a working directory of its own
  PtyChild child(
      80, 30,
      [] {
        useTerminal("xterm-256color");
        return quelmora::playGame();
      },
      GetParam().answers);
  // Typed at once: the terminal answers only once the front end's output is read, so the key
  // comes before any answer.
  child.type(GetParam().typed);
  const std::string shown = showsUntil(child, GetParam().bottomLine);
  EXPECT_NE(shown.find(GetParam().bottomLine), std::string::npos) << shown;
  child.type("q");
  EXPECT_EQ(child.finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalAnswersTest,
    ::testing::Values(AnswersCase{"Narrow", CursorAnswers::Narrow, kPaddedBottomLine},
                      AnswersCase{"AmbiguousWide", CursorAnswers::AmbiguousWide, kWideBottomLine},
                      AnswersCase{"ModifiedF3BeforeTheAnswers", CursorAnswers::AmbiguousWide,
                                  kWideBottomLine, "\x1b[1;2R1"},
                      // The front end waits for the answers a while, then counts as the locale.
                      AnswersCase{"NoAnswers", CursorAnswers::None, kPaddedBottomLine}),
    [](const ::testing::TestParamInfo<AnswersCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quelmora::cost
