// quelmora-duel.exe under Wine and the Unix quelmora-duel on the loopback address, each in a tmux
// pane: a Windows host joined by a Linux friend, and a Linux host joined from Windows. Moves typed
// on either side show on both; a save made by one writes the same bytes in both folders, those of
// the position; the host's q ends its program and, at a key, its friend's. The Windows host makes
// its join code from the system's generator, read off its waiting screen. Run under the console
// probe, the Windows program gives the console back as it found it, whether q or Ctrl-C ends it,
// waiting for the friend or in the game.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <string>

#include "board_reader.h"
#include "duel_in_tmux.h"
#include "screen_text.h"
#include "wine_run.h"
#include "wine_screen.h"

namespace quelmora::terminal_testing {
namespace {

using testing::CellPlace;
using testing::SaveRecord;

constexpr char kProgram[] = "quelmora-duel.exe";
constexpr std::chrono::seconds kStart{120};
constexpr std::chrono::seconds kStep{60};
// Moves of a planned game played before the save: each player's a few times.
constexpr std::size_t kMovesBeforeTheSave = 7;

std::string underWine(const std::string& arguments) {
  return "wine '" + windowsProgram(kProgram).string() + "' " + arguments;
}

// A side of the game: the Unix program's pane, read with its terminal's looks, or the Windows
// program's, read back into console cells.
class Side {
 public:
  Side(std::unique_ptr<TmuxSession> session, bool windows)
      : session_(std::move(session)), windows_(windows) {}

  TmuxSession& session() { return *session_; }
  bool windows() const { return windows_; }

  std::string screenText() const {
    return windows_ ? termconsole::screenText(wineConsole(session_->capture()))
                    : session_->capture().toString();
  }

  ::testing::AssertionResult waitForText(const std::string& text) const {
    if (session_->waitFor([&] { return screenText().find(text) != std::string::npos; }, kStart)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no \"" << text << "\" on\n" << screenText();
  }

  // Waits until the screen matches `pattern`, the whole screen drawn (Wine's console shows a
  // screen a few rows at a time), and gives that screen's text in `screen`.
  ::testing::AssertionResult waitForMatch(const std::regex& pattern, std::string& screen) const {
    const auto matches = [&] {
      screen = screenText();
      return std::regex_search(screen, pattern);
    };
    if (session_->waitFor(matches, kStart)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "nothing like the pattern on\n" << screen;
  }

  // The board and the status line of `record`, the cursor aside.
  ::testing::AssertionResult waitForPosition(const SaveRecord& record) const {
    if (!windows_) {
      return terminal_testing::waitForPosition(*session_, duelTerminal().looks, record);
    }
    const auto shown = [&] {
      const termconsole::ScreenModel console = wineConsole(session_->capture());
      const testing::BoardView board = testing::readBoard(console);
      for (int index = 0; index < 81; ++index) {
        const CellPlace place = CellPlace::at(index);
        if (board.at(place).stone !=
            record.board[place.gridRow][place.gridColumn][place.row][place.column]) {
          return false;
        }
      }
      const std::optional<testing::StatusLine> status = testing::readStatusLine(console);
      return status && status->player == record.side;
    };
    if (session_->waitFor(shown, kStep)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "never showed\n" << record << "\nbut\n" << screenText();
  }

  // The exit status once the program has ended, -1 when it has not within the deadline.
  int exitStatus() const {
    if (!windows_) return waitForExit(*session_);
    if (!session_->waitFor([&] { return session_->state().dead; }, kStep)) return -1;
    return session_->state().deadStatus;
  }

 private:
  std::unique_ptr<TmuxSession> session_;
  bool windows_;
};

// How the Windows program is started from its arguments: the tmux session that runs it.
using WindowsStart = std::function<SessionOptions(const std::string& arguments)>;

SessionOptions plainStart(const std::string& arguments) {
  return wineSession(underWine(arguments));
}

// A duel on the loopback address, the Windows program on one side and the Unix one on the other:
// the host started and, once it shows its address and code, the friend joined; both at the menu.
struct Duel {
  std::unique_ptr<Side> host;
  std::unique_ptr<Side> joiner;
  std::string code;
};

::testing::AssertionResult startDuel(bool windowsHosts, const WindowsStart& windows, Duel& duel) {
  duel.host = std::make_unique<Side>(
      windowsHosts ? std::make_unique<TmuxSession>(windows("host --listen 127.0.0.1 --port 0"))
                   : startHost(),
      windowsHosts);
  if (auto shown = duel.host->waitForText(kWaitingText); !shown) return shown;
  // The address with the port the system chose, and the code.
  const std::regex endpointAndCode("127\\.0\\.0\\.1:([0-9]+)[\\s\\S]*加入码 +(\\S+)");
  std::string waiting;
  if (auto shown = duel.host->waitForMatch(endpointAndCode, waiting); !shown) return shown;
  std::smatch match;
  std::regex_search(waiting, match, endpointAndCode);
  const int port = std::stoi(match[1]);
  duel.code = match[2];
  const std::string joinArguments = "join 127.0.0.1:" + std::to_string(port) + " " + duel.code;
  duel.joiner =
      std::make_unique<Side>(windowsHosts ? startJoiner(port, duel.code)
                                          : std::make_unique<TmuxSession>(windows(joinArguments)),
                             !windowsHosts);
  for (Side* side : {duel.host.get(), duel.joiner.get()}) {
    if (auto shown = side->waitForText(kMenuText); !shown) return shown;
  }
  return ::testing::AssertionSuccess();
}

class DuelUnderWine : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = wineUnavailable(kProgram); !why.empty()) GTEST_SKIP() << why;
    if (const std::string why = duelUnavailable(utf8Locale()); !why.empty()) GTEST_SKIP() << why;
  }
};

struct Pairing {
  const char* name;
  bool windowsHosts;
};

void PrintTo(const Pairing& pairing, std::ostream* out) {
  *out << pairing.name;
}

class OneGame : public DuelUnderWine, public ::testing::WithParamInterface<Pairing> {};

TEST_P(OneGame, MovesShowOnBothSidesAndASaveIsTheSameInBothFolders) {
  const bool windowsHosts = GetParam().windowsHosts;
  Duel duel;
  ASSERT_TRUE(startDuel(windowsHosts, plainStart, duel));
  Side& host = *duel.host;
  Side& joiner = *duel.joiner;
  // Made from BCryptGenRandom's bytes, as on Unix from the system's own source.
  if (windowsHosts) {
    EXPECT_TRUE(std::regex_match(duel.code, std::regex("[0-9A-Z]{4}-[0-9A-Z]{4}"))) << duel.code;
  }
  host.session().sendKeys({"1"});
  SaveRecord turn;
  for (Side* side : {&host, &joiner}) ASSERT_TRUE(side->waitForPosition(turn));

  // The host plays 1, its friend 2.
  const std::vector<PlannedMove> plan = planGame(testing::Referee::End::kWon);
  ASSERT_GT(plan.size(), kMovesBeforeTheSave);
  for (std::size_t i = 0; i < kMovesBeforeTheSave; ++i) {
    Side& mover = turn.side == 1 ? host : joiner;
    mover.session().sendKeys(moveKeys(plan[i].codes));
    for (Side* side : {&host, &joiner}) {
      ASSERT_TRUE(side->waitForPosition(plan[i].after)) << "move " << i;
    }
    turn = plan[i].after;
  }

  joiner.session().sendKeys({"s"});
  EXPECT_TRUE(waitForSave(host.session(), turn));
  EXPECT_TRUE(waitForSave(joiner.session(), turn));

  // The host leaves; its friend is told, and any key ends the friend's program too.
  host.session().sendKeys({"q"});
  EXPECT_EQ(host.exitStatus(), 0) << host.screenText();
  EXPECT_TRUE(joiner.waitForText("主机离开了游戏。按任意键退出"));
  joiner.session().sendKeys({"x"});
  EXPECT_EQ(joiner.exitStatus(), 0) << joiner.screenText();
}

INSTANTIATE_TEST_SUITE_P(Pairings, OneGame,
                         ::testing::Values(Pairing{"WindowsHostLinuxFriend", true},
                                           Pairing{"LinuxHostWindowsFriend", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A way the Windows side's program ends, run under the console probe.
struct WayOut {
  const char* name;
  bool windowsHosts;
  bool friendJoins;    // else the host ends while it waits for one
  const char* key;     // typed on the Windows side (after the host's 1 when the friend has joined)
  const char* status;  // as the probe reports it
};

void PrintTo(const WayOut& way, std::ostream* out) {
  *out << way.name;
}

class ConsoleGivenBack : public DuelUnderWine, public ::testing::WithParamInterface<WayOut> {};

// The console as it was (code pages, modes, attributes, cursor, size, title, the text under the
// game) whether the program ends waiting for the friend, which waits on the listener and the
// console, or in the game, which waits on the connection too; and the Unix side is told.
TEST_P(ConsoleGivenBack, AfterTheDuel) {
  const WayOut& way = GetParam();
  if (const std::string why = consoleProbeUnavailable(); !why.empty()) GTEST_SKIP() << why;
  const ProbedRun run(kProgram);
  const WindowsStart underProbe = [&](const std::string& arguments) {
    return run.session(arguments);
  };
  Duel duel;
  Side* windows = nullptr;
  Side* unix = nullptr;
  if (way.friendJoins) {
    ASSERT_TRUE(startDuel(way.windowsHosts, underProbe, duel));
    duel.host->session().sendKeys({"1"});
    for (Side* side : {duel.host.get(), duel.joiner.get()}) {
      ASSERT_TRUE(side->waitForPosition(SaveRecord()));
    }
    windows = way.windowsHosts ? duel.host.get() : duel.joiner.get();
    unix = way.windowsHosts ? duel.joiner.get() : duel.host.get();
  } else {
    duel.host = std::make_unique<Side>(
        std::make_unique<TmuxSession>(underProbe("host --listen 127.0.0.1 --port 0")), true);
    ASSERT_TRUE(duel.host->waitForText(kWaitingText));
    windows = duel.host.get();
  }

  windows->session().sendKeys({way.key});
  ASSERT_TRUE(windows->session().waitFor([&] { return windows->session().state().dead; }, kStep))
      << windows->screenText();
  const std::optional<ProbeReport> report = run.report();
  ASSERT_TRUE(report) << run.reportText();
  EXPECT_EQ(report->after, report->before);
  EXPECT_EQ(report->mark, "kept");
  EXPECT_EQ(report->status, way.status);
  // The Unix side hears of it: the friend that the host has gone, the host that its friend has.
  if (unix != nullptr && way.windowsHosts) {
    EXPECT_EQ(unix->exitStatus(), 4);
    EXPECT_TRUE(unix->waitForText("lost the connection to the host"));
  } else if (unix != nullptr) {
    EXPECT_TRUE(unix->waitForText(kFriendDroppedText));
  }
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, ConsoleGivenBack,
    ::testing::Values(WayOut{"HostQuitsWaiting", true, false, "q", "0"},
                      WayOut{"HostCtrlCWaiting", true, false, "C-c", "0xc000013a"},
                      WayOut{"HostCtrlCInTheGame", true, true, "C-c", "0xc000013a"},
                      WayOut{"FriendCtrlCInTheGame", false, true, "C-c", "0xc000013a"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelmora::terminal_testing
