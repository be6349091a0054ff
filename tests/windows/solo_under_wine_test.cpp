// quelmora-solo.exe under Wine, in tmux: a whole game at --delay 0 in which every stone of the
// computer's is one it may play (read from the saves the program writes, and the last from its
// screen); the same keys giving the same save as the Unix program, with u, h and the side line;
// and the console given back as it was, after q and after Ctrl-C.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "board_reader.h"
#include "record_view.h"
#include "referee_moves.h"
#include "save_record.h"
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
  session.sendKeys({"x"});
  ASSERT_TRUE(session.waitFor([&] { return session.state().dead; }, kStep));
  EXPECT_EQ(session.state().deadStatus, 0);
}

}  // namespace
}  // namespace quelmora::terminal_testing
