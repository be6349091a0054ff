// quelmora-solo.exe under Wine, in tmux: a whole game at --delay 0 in which every stone of the
// computer's is one it may play (read from the saves the program writes, and the last from its
// screen); the same keys giving the same save as the Unix program, with u, h and the side line;
// and the console given back as it was, after q and after Ctrl-C.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board_reader.h"
#include "record_view.h"
#include "referee_moves.h"
#include "save_record.h"
#include "scratch_directory.h"
#include "screen_text.h"
#include "solo_in_tmux.h"
#include "terminal_steps.h"
#include "wine_run.h"
#include "wine_screen.h"

namespace quelmora::terminal_testing {
namespace {

using testing::BoardView;
using testing::CellPlace;
using testing::Referee;
using testing::SaveRecord;
using testing::StoneFollower;

constexpr char kProgram[] = "quelmora-solo.exe";
// Wine starts a program in a few seconds, a loaded machine in far more; a step of the game is
// quick once it runs.
constexpr std::chrono::seconds kStart{120};
constexpr std::chrono::seconds kStep{60};
constexpr char kDrawText[] = "游戏结束！平局！";
constexpr char kSideLine[] = "你执○  easy   [u]悔棋 [h]提示";
constexpr int kSideRow = 27;

std::string quotedPath(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

std::string underWine(const std::string& options) {
  return "wine " + quotedPath(windowsProgram(kProgram)) + " " + options;
}

termconsole::ScreenModel consoleOf(const TmuxSession& session) {
  return wineConsole(session.capture());
}

bool menuShown(const TmuxSession& session) {
  return termconsole::rowText(consoleOf(session), 0).rfind(kMenuText, 0) == 0;
}

// The end texts of the game on row 23: a win, or a draw.
bool gameOver(const termconsole::ScreenModel& console) {
  const std::string row = termconsole::rowText(console, 23);
  return row.rfind("Game Over!", 0) == 0 || row.rfind(kDrawText, 0) == 0;
}

int stonesOn(const BoardView& board) {
  int stones = 0;
  for (int index = 0; index < 81; ++index) {
    if (board.at(CellPlace::at(index)).stone > 0) ++stones;
  }
  return stones;
}

// Whether every cell of `board` shows a glyph whole.
bool whole(const BoardView& board) {
  for (int index = 0; index < 81; ++index) {
    if (board.at(CellPlace::at(index)).stone < 0) return false;
  }
  return true;
}

std::string saveText(const TmuxSession& session) {
  return readFile(session.workingDirectory() / kSaveFile);
}

// Presses s and waits for a save other than `before`; its record, or nothing.
std::optional<SaveRecord> save(TmuxSession& session, const std::string& before) {
  session.sendKeys({"s"});
  if (!session.waitFor([&] { return saveText(session) != before; }, kStep)) return std::nullopt;
  // Written whole in one replace; read once more in case the first look came early.
  return testing::parseSaveText(saveText(session));
}

// Waits until the pane has shown the same for a second: the computer's walk over.
bool settled(const TmuxSession& session) {
  std::string before = session.capture().toString();
  const auto settledFor = std::chrono::seconds(1);
  auto since = std::chrono::steady_clock::now();
  return session.waitFor(
      [&] {
        const std::string now = session.capture().toString();
        if (now != before) {
          before = now;
          since = std::chrono::steady_clock::now();
        }
        return std::chrono::steady_clock::now() - since >= settledFor;
      },
      kStep);
}

class SoloUnderWine : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = wineUnavailable(kProgram); !why.empty()) GTEST_SKIP() << why;
  }
};

TEST_F(SoloUnderWine, PlaysAWholeGameAtDelayZeroEveryComputerStoneLegal) {
  TmuxSession session(wineSession(underWine("--delay 0 --seed 5 --level easy")));
  ASSERT_TRUE(session.waitFor([&] { return menuShown(session); }, kStart))
      << session.capture().toString();
  session.sendKeys({"1"});

  StoneFollower follower;
  std::string lastSave;
  int stones = 0;  // on the board once the computer has answered the person's last stone
  BoardView board{};
  for (int turn = 0; turn < 41; ++turn) {
    // The person's turn with the computer's answer on the board, or the end.
    bool over = false;
    ASSERT_TRUE(session.waitFor(
        [&] {
          const termconsole::ScreenModel console = consoleOf(session);
          board = testing::readBoard(console);
          const std::optional<testing::StatusLine> status = testing::readStatusLine(console);
          over = gameOver(console);
          if (!whole(board)) return false;
          return over || (status && status->player == 1 && stonesOn(board) == stones);
        },
        kStep))
        << "turn " << turn << ", " << stones << " stones due:\n"
        << session.capture().toString();
    if (over) break;

    const std::optional<SaveRecord> record = save(session, lastSave);
    ASSERT_TRUE(record) << "no save on turn " << turn << ":\n" << session.capture().toString();
    lastSave = saveText(session);
    EXPECT_EQ(record->side, 1);
    ASSERT_EQ(follower.follow(boardFor(*record)), "") << *record;
    ASSERT_EQ(stonesOn(boardFor(*record)), stonesOn(board)) << "the save is not what is shown";

    // The person plays a cell their keys reach, one of a few in turn.
    const auto moves = testing::movesByKeys(*record);
    ASSERT_FALSE(moves.empty()) << *record;
    auto move = moves.begin();
    std::advance(move, turn % static_cast<int>(std::min<std::size_t>(moves.size(), 3)));
    session.sendKeys(keyNames(move->second));
    stones += 2;
  }

  // The last stones, read from the screen: the person's and, when it ended the game, the
  // computer's.
  ASSERT_EQ(follower.follow(board), "") << session.capture().toString();
  const Referee& referee = follower.referee();
  ASSERT_NE(referee.end(), Referee::End::kNone) << session.capture().toString();
  // No game ends sooner: three small grids in a line take three stones each of the winner's.
  EXPECT_GE(follower.stonesPlaced(), 17);
  RecordProperty("stones", follower.stonesPlaced());
  const std::string endText =
      referee.end() == Referee::End::kWon
          ? "Game Over!      Player " + std::to_string(referee.lastMover()) + " win!"
          : kDrawText;
  EXPECT_EQ(termconsole::rowText(consoleOf(session), 23).rfind(endText, 0), 0u)
      << session.capture().toString();
  // After the game the program offers another; q ends it.
  session.sendKeys({"q"});
  ASSERT_TRUE(session.waitFor([&] { return session.state().dead; }, kStep))
      << session.capture().toString();
  EXPECT_EQ(session.state().deadStatus, 0);
}

// What the command line prints, and the exit status, as the Unix program; lines end in CR LF
// on Windows.
TEST_F(SoloUnderWine, CommandLineAsTheUnixProgram) {
  const testing::ScratchDirectory directory;
  for (const std::string arguments : {"--help", "--version", "--level nope", "--delay 60001"}) {
    const auto run = [&](const std::string& program, const std::string& name) {
      const std::string out = (directory.path() / (name + ".out")).string();
      const std::string err = (directory.path() / (name + ".err")).string();
      const std::string command =
          program + " " + arguments + " >'" + out + "' 2>'" + err + "' </dev/null";
      const int status = name == "unix" ? WEXITSTATUS(std::system(command.c_str()))
                                        : runWithWine("wine " + command);
      std::string printed = readFile(out) + "|" + readFile(err);
      printed.erase(std::remove(printed.begin(), printed.end(), '\r'), printed.end());
      return std::to_string(status) + "|" + printed;
    };
    EXPECT_EQ(run(quotedPath(windowsProgram(kProgram)), "windows"),
              run(QUELMORA_SOLO_BINARY, "unix"))
        << arguments;
  }
  // Without a console to play in, one line says so.
  const std::string err = (directory.path() / "no-console.err").string();
  EXPECT_EQ(runWithWine("wine " + quotedPath(windowsProgram(kProgram)) +
                        " </dev/null >/dev/null 2>'" + err + "'"),
            1);
  std::string said = readFile(err);
  said.erase(std::remove(said.begin(), said.end(), '\r'), said.end());
  EXPECT_EQ(said, "quelmora-solo: standard input and output must be a console\n");
}

// The same keys, at the same seed, in the Unix program and in the Windows one: the same saves,
// the same side line. Between the keys each waits until its screen has settled.
TEST_F(SoloUnderWine, SameKeysGiveTheSameSavesAsTheUnixProgramWithTakeBackAndHint) {
  if (const std::string why = soloSessionUnavailable(); !why.empty()) GTEST_SKIP() << why;
  const std::string options = "--delay 0 --seed 9 --level easy";
  TmuxSession unix(soloSession(runSolo(options)));
  TmuxSession windows(wineSession(underWine(options)));
  ASSERT_TRUE(waitForMenu(unix));
  ASSERT_TRUE(windows.waitFor([&] { return menuShown(windows); }, kStart))
      << windows.capture().toString();

  // A new game; the centre; both stones taken back; the hint walked to; saved; the hint played;
  // saved again.
  const std::vector<std::vector<std::string>> steps = {{"1"}, {"Enter"}, {"u"}, {"h"},
                                                       {"s"}, {"Enter"}, {"s"}};
  std::vector<std::string> unixSaves;
  std::vector<std::string> windowsSaves;
  for (const std::vector<std::string>& keys : steps) {
    for (TmuxSession* session : {&unix, &windows}) {
      session->sendKeys(keys);
      ASSERT_TRUE(settled(*session)) << session->capture().toString();
    }
    if (keys.front() == "s") {
      unixSaves.push_back(saveText(unix));
      windowsSaves.push_back(saveText(windows));
    }
  }
  ASSERT_EQ(unixSaves.size(), 2u);
  EXPECT_EQ(windowsSaves, unixSaves);
  const std::optional<SaveRecord> hinted = testing::parseSaveText(unixSaves.front());
  ASSERT_TRUE(hinted);
  EXPECT_EQ(stonesOn(boardFor(*hinted)), 0) << "u took back the person's and the computer's";
  EXPECT_EQ(stonesOn(boardFor(*testing::parseSaveText(unixSaves.back()))), 2);

  const termconsole::ScreenModel console = consoleOf(windows);
  EXPECT_EQ(termconsole::rowText(console, kSideRow).rfind(kSideLine, 0), 0u)
      << windows.capture().toString();
  EXPECT_EQ(termconsole::cellsText(console, 32, 25, 8), kSavedMessage);
}

struct WayOut {
  const char* name;
  const char* options;
  std::vector<std::string> keys;  // after the menu's 1
  const char* status;             // as the probe reports it
};

void PrintTo(const WayOut& way, std::ostream* out) {
  *out << way.name;
}

class ConsoleGivenBack : public SoloUnderWine, public ::testing::WithParamInterface<WayOut> {};

// The console as it was: its code pages, modes, attributes, cursor (place, size, shown), size
// and title, and the text it held where the game was drawn.
TEST_P(ConsoleGivenBack, AfterTheGame) {
  const WayOut& way = GetParam();
  if (const std::string why = consoleProbeUnavailable(); !why.empty()) GTEST_SKIP() << why;
  const ProbedRun run(kProgram);
  TmuxSession session(run.session(way.options));
  ASSERT_TRUE(session.waitFor([&] { return menuShown(session); }, kStart))
      << session.capture().toString();
  session.sendKeys({"1"});
  ASSERT_TRUE(session.waitFor(
      [&] { return testing::readStatusLine(consoleOf(session)).has_value(); }, kStep))
      << session.capture().toString();
  session.sendKeys(way.keys);
  ASSERT_TRUE(session.waitFor([&] { return session.state().dead; }, kStep))
      << session.capture().toString();

  const std::optional<ProbeReport> report = run.report();
  ASSERT_TRUE(report) << run.reportText();
  EXPECT_EQ(report->after, report->before);
  EXPECT_EQ(report->mark, "kept");
  EXPECT_EQ(report->status, way.status);
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, ConsoleGivenBack,
    ::testing::Values(WayOut{"Quit", "--delay 0 --level easy", {"q"}, "0"},
                      WayOut{"CtrlC", "--delay 0 --level easy", {"C-c"}, "0xc000013a"},
                      // The computer plays both sides, a key a minute: Ctrl-C in its wait.
                      WayOut{"CtrlCWhileTheComputerWalks",
                             "--computer both --delay 60000 --level easy",
                             {"C-c"},
                             "0xc000013a"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelmora::terminal_testing
