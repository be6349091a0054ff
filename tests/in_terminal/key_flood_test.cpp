// Thousands of keys typed at once: arrows, Enter, s, keys the game ignores, escape sequences cut
// short and bytes above 127 (some of them no character at all). Afterwards the game still runs,
// and a fresh save shows that the screen and the record agree cell for cell.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "input_wait.h"
#include "pane_board.h"
#include "process_watch.h"
#include "save_record.h"
#include "terminal_kinds.h"
#include "terminal_steps.h"
#include "tmux_driver.h"

namespace quelmora::terminal_testing {
namespace {

constexpr int kFloodKeys = 3000;
// Fewer stones than any game needs to end (a win takes 17), so the game must still run after.
constexpr int kMostEnters = 16;
constexpr unsigned kSeed = 20261216;

// Arrows as xterm and screen send them in keypad mode, keys the game ignores (no q, and nothing
// that ends a key sequence as Enter), escape sequences without their final byte, and bytes above
// 127: UTF-8 characters and bytes that are no UTF-8 at all.
const std::vector<std::string> kFloodPieces = {
    "\x1bOA",   "\x1bOB",
    "\x1bOC",   "\x1bOD",
    "\x1bOA",   "\x1bOB",
    "\x1bOC",   "\x1bOD",
    "s",        "a",
    "z",        "Q",
    "S",        "x",
    "1",        "0",
    " ",        "\x1b[",
    "\x1bO",    "\x1b",
    "\xc3\xa9", "\xe4\xb8\xad",
    "\xff",     "\x80",
    "\xfe",
};

std::string floodText() {
  std::mt19937 random(kSeed);
  std::uniform_int_distribution<std::size_t> pick(0, kFloodPieces.size());
  std::string text;
  int enters = 0;
  for (int i = 0; i < kFloodKeys; ++i) {
    const std::size_t piece = pick(random);
    if (piece == kFloodPieces.size()) {
      if (enters < kMostEnters) {
        text += "\r";
        ++enters;
      }
    } else {
      text += kFloodPieces[piece];
    }
  }
  return text;
}

using Kind = std::tuple<TerminalType, LocaleKind>;

class KeyFloodTest : public ::testing::TestWithParam<Kind> {};

TEST_P(KeyFloodTest, GameStillRunsAndTheScreenMatchesAFreshSave) {
  const TerminalType& type = std::get<0>(GetParam());
  const LocaleKind& locale = std::get<1>(GetParam());
  if (const std::string why = sessionUnavailable(locale); !why.empty()) GTEST_SKIP() << why;
  TmuxSession session(gameSession(type, locale, runGameKeepingStatus()));
  ASSERT_TRUE(waitForMenu(session));
  const std::vector<int> games = descendantsNamed(session.state().pid, "quelmora");
  ASSERT_EQ(games.size(), 1u);
  const int game = games.front();
  session.sendKeys({"1"});
  ASSERT_TRUE(waitForPosition(session, type.looks, testing::SaveRecord{}));

  // The program that reads the pane's terminal: the game, or luit in front of it.
  const std::vector<int> converters = descendantsNamed(session.state().pid, "luit");
  const int reader = converters.empty() ? game : converters.front();
  const std::string flood = floodText();
  const long readBefore = testing::bytesRead(reader);
  session.type(flood);
  const std::string tty = paneTty(session);
  // Done when every byte sent has been read from the pane (tmux holds back what the terminal's
  // queue cannot take, and writes it later), a converter has passed all of it on, and the game
  // waits for a key with nothing left unread, twice in a row.
  int waiting = 0;
  ASSERT_TRUE(session.waitFor(
      [&] {
        if (hasEnded(game)) return true;
        const bool allRead =
            testing::bytesRead(reader) >= readBefore + static_cast<long>(flood.size()) &&
            (reader == game || testing::sleepsInAnInputWait(reader));
        waiting = allRead && waitsForKeyWithNothingQueued(game, tty) ? waiting + 1 : 0;
        return waiting == 2;
      },
      std::chrono::seconds(60)))
      << session.capture().toString();
  ASSERT_FALSE(hasEnded(game)) << "the game ended: " << statuses(session)
                               << session.capture().toString();

  const auto saveFile = session.workingDirectory() / kSaveFile;
  std::filesystem::remove(saveFile);
  session.sendKeys({"s"});
  std::optional<testing::SaveRecord> record;
  ASSERT_TRUE(session.waitFor([&] {
    record = testing::parseSaveText(readFile(saveFile));
    return record.has_value();
  })) << session.capture().toString();
  EXPECT_TRUE(waitForPosition(session, type.looks, *record)) << *record;
  EXPECT_TRUE(waitForTextAt(session, 32, 25, kSavedMessage));
  EXPECT_TRUE(boardLinesUp(session.capture()));

  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
  EXPECT_EQ(statuses(session), "0\n");
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeyFloodTest,
                         ::testing::Values(Kind{terminalTypes()[0], localeKinds()[0]},
                                           Kind{terminalTypes()[1], localeKinds()[2]},
                                           Kind{terminalTypes()[0], localeKinds()[1]}),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace quelmora::terminal_testing
