// quelmora-duel.exe under Wine and the Unix quelmora-duel on the loopback address, each in a tmux
// pane: a Windows host joined by a Linux friend, and a Linux host joined from Windows. Moves typed
// on either side show on both; a save made by one writes the same bytes in both folders, those of
// the position; the host's q ends its program and, at a key, its friend's. The Windows host makes
// its join code from the system's generator, read off its waiting screen.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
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

struct Pairing {
  const char* name;
  bool windowsHosts;
};

void PrintTo(const Pairing& pairing, std::ostream* out) {
  *out << pairing.name;
}

class DuelUnderWine : public ::testing::TestWithParam<Pairing> {
 protected:
  void SetUp() override {
    if (const std::string why = wineUnavailable(kProgram); !why.empty()) GTEST_SKIP() << why;
    if (const std::string why = duelUnavailable(utf8Locale()); !why.empty()) GTEST_SKIP() << why;
  }
};

TEST_P(DuelUnderWine, MovesShowOnBothSidesAndASaveIsTheSameInBothFolders) {
  const bool windowsHosts = GetParam().windowsHosts;
  Side host(windowsHosts ? std::make_unique<TmuxSession>(
                               wineSession(underWine("host --listen 127.0.0.1 --port 0")))
                         : startHost(),
            windowsHosts);
  ASSERT_TRUE(host.waitForText(kWaitingText));
  // The address with the port the system chose, and the code.
  const std::regex endpointAndCode("127\\.0\\.0\\.1:([0-9]+)[\\s\\S]*Code +(\\S+)");
  std::string waiting;
  ASSERT_TRUE(host.waitForMatch(endpointAndCode, waiting));
  std::smatch match;
  ASSERT_TRUE(std::regex_search(waiting, match, endpointAndCode));
  const int port = std::stoi(match[1]);
  const std::string code = match[2];
  // Made from BCryptGenRandom's bytes, as on Unix from the system's own source.
  if (windowsHosts) {
    EXPECT_TRUE(std::regex_match(code, std::regex("[0-9A-Z]{4}-[0-9A-Z]{4}"))) << code;
  }
  const std::string joinArguments = "join 127.0.0.1:" + std::to_string(port) + " " + code;
  Side joiner(windowsHosts ? startJoiner(port, code)
                           : std::make_unique<TmuxSession>(wineSession(underWine(joinArguments))),
              !windowsHosts);

  ASSERT_TRUE(host.waitForText(kMenuText));
  ASSERT_TRUE(joiner.waitForText(kMenuText));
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
  EXPECT_TRUE(joiner.waitForText("left the game. Any key ends."));
  joiner.session().sendKeys({"x"});
  EXPECT_EQ(joiner.exitStatus(), 0) << joiner.screenText();
}

INSTANTIATE_TEST_SUITE_P(Pairings, DuelUnderWine,
                         ::testing::Values(Pairing{"WindowsHostLinuxFriend", true},
                                           Pairing{"LinuxHostWindowsFriend", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelmora::terminal_testing
