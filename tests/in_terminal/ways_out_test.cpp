// Every way out of the game, from a shell in a real terminal: q, a win, a draw, Ctrl-C, SIGTERM,
// SIGHUP, a crash signal sent with kill, and the terminal closing under it; Ctrl-Z and fg on the
// way, and a signal while stopped. Each time the game is gone within the deadline, none is left
// behind, and the shell gets its terminal back as it was: modes, cursor, colours, window title.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "game_keys.h"
#include "pane_board.h"
#include "process_watch.h"
#include "save_record.h"
#include "terminal_kinds.h"
#include "terminal_steps.h"
#include "tmux_driver.h"

namespace quelmora::terminal_testing {
namespace {

enum class WayOut {
  Quit,
  Win,
  Draw,
  CtrlC,
  Terminate,
  HangUp,
  Crash,
  CtrlZThenFg,
  SignalWhileStopped,
  KillPane,
  KillSession,
};

// A way out after which no shell is left, or after which the shell's $? is not the game's.
constexpr int kNoShell = -1;
constexpr int kStatusUnseen = -2;

struct WayOutCase {
  const char* name;
  WayOut way;
  int status;  // the exit status the shell sees, kNoShell or kStatusUnseen
};

void PrintTo(const WayOutCase& way, std::ostream* out) {
  *out << way.name;
}

constexpr char kSttyBefore[] = "stty.before";
constexpr char kSttyAfter[] = "stty.after";
constexpr char kSttyStopped[] = "stty.stopped";
constexpr char kShellTitle[] = "shell-title";
constexpr char kGameTitle[] = "Quelmora";

// The row that holds exactly `text`, or -1.
int rowHolding(const PaneGrid& pane, const std::string& text) {
  for (int row = 0; row < pane.rows(); ++row) {
    if (pane.rowText(row) == text) return row;
  }
  return -1;
}

class WaysOutTest : public ::testing::TestWithParam<WayOutCase> {
 protected:
  const TerminalType& xterm() const { return terminalTypes().front(); }

  // Plays the game to the moment the way out is taken.
  void playTo(TmuxSession& session, WayOut way) {
    if (way == WayOut::Draw) {
      std::ofstream(session.workingDirectory() / kSaveFile, std::ios::binary)
          << testing::saveText(oneStoneBeforeDraw());
      session.sendKeys({"0"});
      ASSERT_TRUE(waitForPosition(session, xterm().looks, oneStoneBeforeDraw()));
      return;
    }
    session.sendKeys({"1"});
    ASSERT_TRUE(waitForPosition(session, xterm().looks, testing::SaveRecord{}));
  }

  void takeWayOut(TmuxSession& session, WayOut way, int game) {
    switch (way) {
      case WayOut::Quit:
        session.sendKeys({"q"});
        break;
      case WayOut::Win:
        session.sendKeys(shortGameKeys(0, kShortGameStones));
        ASSERT_TRUE(waitForTextAt(session, 0, 24, kPrompt));
        session.sendKeys({"x"});
        break;
      case WayOut::Draw:
        session.sendKeys({"Enter"});
        ASSERT_TRUE(waitForTextAt(session, 0, 23, "游戏结束！平局！"));
        ASSERT_TRUE(waitForTextAt(session, 0, 25, kPrompt));
        session.sendKeys({"x"});
        break;
      case WayOut::CtrlC:
        session.sendKeys({"C-c"});
        break;
      case WayOut::Terminate:
        ASSERT_EQ(kill(game, SIGTERM), 0);
        break;
      case WayOut::HangUp:
        ASSERT_EQ(kill(game, SIGHUP), 0);
        break;
      case WayOut::Crash:
        ASSERT_EQ(kill(game, SIGABRT), 0);
        break;
      case WayOut::CtrlZThenFg:
        suspendAndComeBack(session, game);
        break;
      case WayOut::SignalWhileStopped:
        suspendAndTerminate(session, game);
        break;
      case WayOut::KillPane:
        session.tmux({"kill-pane", "-t", "main"});
        break;
      case WayOut::KillSession:
        session.tmux({"kill-session", "-t", "main"});
        break;
    }
  }

  // Ctrl-Z gives the shell its terminal while the game is stopped; fg brings the whole board back,
  // and q ends the game.
  void suspendAndComeBack(TmuxSession& session, int game) {
    session.sendKeys({"C-z"});
    ASSERT_TRUE(session.waitFor([&] { return hasStopped(game); })) << "Ctrl-Z did not stop it";
    session.typeLine(std::string("stty -g > ") + kSttyStopped);
    const auto stopped = session.workingDirectory() / kSttyStopped;
    ASSERT_TRUE(session.waitFor([&] { return !readFile(stopped).empty(); }))
        << session.capture().toString();
    EXPECT_EQ(readFile(stopped), readFile(session.workingDirectory() / kSttyBefore));
    EXPECT_TRUE(session.state().cursorVisible);
    EXPECT_EQ(session.state().title, kShellTitle);
    session.typeLine("fg");
    ASSERT_TRUE(waitForPosition(session, xterm().looks, testing::SaveRecord{}));
    EXPECT_EQ(session.state().title, kGameTitle);
    session.sendKeys({"q"});
  }

  // Ctrl-Z, then SIGTERM and SIGCONT while stopped, as the shell's kill %1 sends them. The game
  // ends where it stopped, in the background; the shell has moved on, so its $? is its own.
  void suspendAndTerminate(TmuxSession& session, int game) {
    session.sendKeys({"C-z"});
    ASSERT_TRUE(session.waitFor([&] { return hasStopped(game); })) << "Ctrl-Z did not stop it";
    ASSERT_EQ(kill(game, SIGTERM), 0);
    ASSERT_EQ(kill(game, SIGCONT), 0);
  }
};

TEST_P(WaysOutTest, GameEndsAndLeavesTheTerminalAsItWas) {
  const WayOutCase way = GetParam();
  if (const std::string why = sessionUnavailable(localeKinds().front()); !why.empty())
    GTEST_SKIP() << why;
  // The shell's own title first; no core file from a crash.
  TmuxSession session(gameSession(xterm(), localeKinds().front(),
                                  std::string("printf '\\033]2;") + kShellTitle +
                                      "\\007'; ulimit -c 0; stty -g > " + kSttyBefore + "; " +
                                      quelmoraBinary()));
  ASSERT_TRUE(waitForMenu(session));
  const int shell = session.state().pid;
  const std::vector<int> games = descendantsNamed(shell, "quelmora");
  ASSERT_EQ(games.size(), 1u);
  const int game = games.front();
  ASSERT_FALSE(session.state().cursorVisible);
  ASSERT_TRUE(session.waitFor([&] { return session.state().title == kGameTitle; }))
      << session.state().title;

  playTo(session, way.way);
  if (HasFatalFailure()) return;
  takeWayOut(session, way.way, game);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(session.waitFor([&] { return hasEnded(game); })) << "the game still runs";

  if (way.status == kNoShell) {
    // The terminal is gone, and the shell with it.
    EXPECT_TRUE(session.waitFor([&] { return hasEnded(shell); })) << "the shell still runs";
    return;
  }
  EXPECT_TRUE(descendantsNamed(shell, "quelmora").empty());

  // The exit status as the shell saw it (a shell may drop the rest of a command line after a
  // Ctrl-C, so it is asked afterwards), and the terminal modes it has now.
  session.typeLine(std::string("echo $? > ") + kStatusFile + "; stty -g > " + kSttyAfter);
  const auto after = session.workingDirectory() / kSttyAfter;
  ASSERT_TRUE(session.waitFor([&] { return !readFile(after).empty(); }))
      << session.capture().toString();
  if (way.status != kStatusUnseen) {
    EXPECT_EQ(statuses(session), std::to_string(way.status) + "\n");
  }
  EXPECT_EQ(readFile(after), readFile(session.workingDirectory() / kSttyBefore));
  EXPECT_TRUE(session.state().cursorVisible);
  EXPECT_EQ(session.state().title, kShellTitle);

  // Text written after the game comes in the terminal's default colours.
  // Typed once the shell waits at its prompt, so that the line and its output come after it.
  ASSERT_TRUE(session.waitFor([&] {
    return waitsForKeyWithNothingQueued(shell, paneTty(session));
  })) << session.capture().toString();
  session.typeLine("echo plain-$((40+2))");
  int row = -1;
  ASSERT_TRUE(session.waitFor([&] {
    return (row = rowHolding(session.capture(), "plain-42")) >= 0;
  })) << session.capture().toString();
  const PaneGrid pane = session.capture();
  for (int column = 0; column < 8; ++column) {
    EXPECT_EQ(lookOf(pane.cell(column, row)), (CellLook{kDefaultColour, kDefaultColour, false}))
        << "column " << column;
    EXPECT_FALSE(pane.cell(column, row).reverse) << "column " << column;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ways, WaysOutTest, ::testing::Values(
    WayOutCase{"Quit", WayOut::Quit, 0},
    WayOutCase{"Win", WayOut::Win, 0},
    WayOutCase{"Draw", WayOut::Draw, 0},
    WayOutCase{"CtrlC", WayOut::CtrlC, 128 + SIGINT},
    WayOutCase{"Sigterm", WayOut::Terminate, 128 + SIGTERM},
    WayOutCase{"Sighup", WayOut::HangUp, 128 + SIGHUP},
    WayOutCase{"CrashSignalSentWithKill", WayOut::Crash, 128 + SIGABRT},
    WayOutCase{"CtrlZThenFg", WayOut::CtrlZThenFg, 0},
    WayOutCase{"SignalWhileStopped", WayOut::SignalWhileStopped, kStatusUnseen},
    WayOutCase{"KillPane", WayOut::KillPane, kNoShell},
    WayOutCase{"KillSession", WayOut::KillSession, kNoShell}
), [](const ::testing::TestParamInfo<WayOutCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace quelmora::terminal_testing
