/*
 * Starts the solo program in a tmux pane and reads its play back from the screen. The shell line
 * built here goes into a session, tests send keys to it, and captures of the pane are turned into
 * boards for a follower that keeps the game's state between calls. Waiting is by repeated capture,
 * so a check may run many times before it holds.
 */
#include "solo_in_tmux.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "pane_board.h"

namespace quelmora::terminal_testing {

const TerminalType& soloTerminal() {
  return terminalTypes().front();
}

namespace {

const LocaleKind& utf8() {
  return localeKinds().front();
}

}  // namespace

// The status is appended, so several runs joined with "; " in one session leave one line each, in
// order.
std::string runSolo(const std::string& options) {
  return std::string(QUELMORA_SOLO_BINARY) + " " + options + "; echo $? >> " + kStatusFile;
}

TmuxSession soloSession(const std::string& command) {
  return TmuxSession(gameSession(soloTerminal(), utf8(), command));
}

std::string soloSessionUnavailable() {
  return sessionUnavailable(utf8());
}

std::vector<std::string> keyNames(const std::vector<int>& codes) {
  std::vector<std::string> names;
  // Only every second code is read: {a, 72, b, 77, c} gives Up, Right, then the Enter added below.
  // A code other than 72, 75 or 77 becomes Down.
  for (std::size_t i = 1; i < codes.size(); i += 2) {
    names.push_back(codes[i] == 72   ? "Up"
                    : codes[i] == 75 ? "Left"
                    : codes[i] == 77 ? "Right"
                                     : "Down");
  }
  names.push_back("Enter");
  return names;
}

::testing::AssertionResult follow(const TmuxSession& session, testing::StoneFollower& follower,
                                  const std::function<bool()>& done,
                                  std::chrono::milliseconds deadline) {
  std::string fault;
  const bool held = session.waitFor(
      [&] {
        const testing::BoardView board = readPaneBoard(session.capture(), soloTerminal().looks);
        for (int index = 0; index < 81; ++index) {
          // Rejected before the follower sees it, so an unreadable cell cannot change the
          // follower's state.
          if (board.at(testing::CellPlace::at(index)).stone < 0) return false;
        }
        fault = follower.follow(board);
        return !fault.empty() || done();
      },
      deadline);
  // A fault also ends the wait as held, so it must be tested first.
  if (!fault.empty()) return ::testing::AssertionFailure() << fault;
  if (!held) {
    return ::testing::AssertionFailure()
           << "not reached after " << follower.stonesPlaced() << " stones:\n"
           << session.capture().toString();
  }
  return ::testing::AssertionSuccess();
}

bool ended(const testing::StoneFollower& follower) {
  return follower.referee().end() != testing::Referee::End::kNone;
}

int lastStone(const testing::SaveRecord& before, const testing::SaveRecord& after) {
  for (int index = 0; index < 81; ++index) {
    // Reads the nested board as 81 cells in a row; the centre is 9 * 4 + 4 = 40. With several new
    // stones the lowest index wins.
    if ((&before.board[0][0][0][0])[index] == 0 && (&after.board[0][0][0][0])[index] != 0) {
      return index;
    }
  }
  return -1;
}

::testing::AssertionResult waitForSideLine(const TmuxSession& session, const std::string& line,
                                           int row) {
  const auto squeezed = [](std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
  };
  if (session.waitFor([&] { return squeezed(session.capture().rowText(row)) == squeezed(line); })) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no \"" << line << "\" on row " << row << ":\n"
                                       << session.capture().toString();
}

int columnOf(const PaneGrid& pane, int row, const std::string& text) {
  for (int column = 0; column < pane.columns(); ++column) {
    std::string shown;
    for (int x = column; x < pane.columns() && shown.size() < text.size(); ++x) {
      shown += pane.cell(x, row).text;
    }
    // Starting on a wide character's empty second column would match the text after it one column
    // early.
    if (shown == text && !pane.cell(column, row).text.empty()) return column;
  }
  return -1;
}

}  // namespace quelmora::terminal_testing
