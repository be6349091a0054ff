// Resizing the terminal in the middle of a turn: a terminal smaller than the game's 47 x 30 shows
// what fits and a one-line notice asking for a larger window; back at full size the whole screen
// returns, and the turn goes on as if nothing happened. The window's own size counts, at start and
// after a resize, whatever LINES and COLUMNS in the environment say. Ctrl-L draws the whole screen
// again over what another program wrote on the terminal.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "game_keys.h"
#include "pane_board.h"
#include "save_record.h"
#include "terminal_kinds.h"
#include "terminal_steps.h"
#include "tmux_driver.h"

namespace quelmora::terminal_testing {
namespace {

constexpr int kGameColumns = 47;
constexpr int kGameRows = 30;

struct ResizeCase {
  const char* name;
  int columns;
  int rows;

  bool tooSmall() const { return columns < kGameColumns || rows < kGameRows; }
};

void PrintTo(const ResizeCase& size, std::ostream* out) {
  *out << size.columns << "x" << size.rows;
}

class ResizeTest : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ResizeTest, ShowsWhatFitsAndTheWholeTurnComesBack) {
  const TerminalType& xterm = terminalTypes().front();
  const ResizeCase size = GetParam();
  if (const std::string why = sessionUnavailable(localeKinds().front()); !why.empty())
    GTEST_SKIP() << why;
  TmuxSession session(
      gameSession(xterm, localeKinds().front(), runGameKeepingStatus(), kGameColumns, kGameRows));
  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"1"});
  session.sendKeys(shortGameKeys(0, 13));
  // Player 2 has moved the cursor in the middle of the turn.
  session.sendKeys({"Up", "Left"});
  const testing::SaveRecord midTurn = shortGameAfter13().cursor(2, 0, 0, 0);
  ASSERT_TRUE(waitForPosition(session, xterm.looks, midTurn));
  const PaneGrid whole = session.capture();

  session.resize(size.columns, size.rows);
  if (size.tooSmall()) {
    const std::string notice = std::string("Enlarge the window to 47x30 (now ") +
                               std::to_string(size.columns) + "x" + std::to_string(size.rows) + ")";
    const int noticeRow = size.rows - 1;
    ASSERT_TRUE(session.waitFor([&] {
      return session.capture().rowText(noticeRow) == notice.substr(0, size.columns);
    })) << session.capture().toString();
    const PaneGrid pane = session.capture();
    EXPECT_TRUE(pane.cell(0, noticeRow).reverse);
    EXPECT_TRUE(sameCells(pane, whole, std::min(size.columns, kGameColumns), noticeRow));
    if (size.rows > 23) {
      EXPECT_TRUE(boardLinesUp(pane, noticeRow));
    }
  } else {
    ASSERT_TRUE(session.waitFor([&] {
      return sameCells(session.capture(), whole, kGameColumns, kGameRows);
    })) << session.capture().toString();
    const PaneGrid pane = session.capture();
    for (int row = 0; row < size.rows; ++row) {
      EXPECT_EQ(pane.text(kGameColumns, row, size.columns - kGameColumns),
                std::string(static_cast<std::size_t>(size.columns - kGameColumns), ' '))
          << "row " << row;
    }
  }

  session.resize(kGameColumns, kGameRows);
  ASSERT_TRUE(session.waitFor([&] {
    return sameCells(session.capture(), whole, kGameColumns, kGameRows);
  })) << sameCells(session.capture(), whole, kGameColumns, kGameRows).message();

  // The turn goes on: player 2 plays cell (1,0) of grid (2,0), which binds player 1 to (1,0).
  session.sendKeys({"Down", "Enter"});
  ASSERT_TRUE(waitForPosition(
      session, xterm.looks,
      testing::SaveRecord{midTurn}.stones(2, 0, "xx. x.. ...").turn(1, true).cursor(1, 0, 1, 1)));
  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
  EXPECT_EQ(statuses(session), "0\n");
}

// The notice a terminal of `columns` x `rows` shows on its last row, as far as it fits.
std::string noticeFor(int columns, int rows) {
  const std::string notice = std::string("Enlarge the window to 47x30 (now ") +
                             std::to_string(columns) + "x" + std::to_string(rows) + ")";
  return notice.substr(0, static_cast<std::size_t>(columns));
}

struct StaleSizeCase {
  const char* name;
  int columns, rows;                    // the window
  const char *lines, *columnsVariable;  // LINES and COLUMNS in the game's environment
  int resizedColumns, resizedRows;
};

void PrintTo(const StaleSizeCase& size, std::ostream* out) {
  *out << size.name;
}

class StaleSizeTest : public ::testing::TestWithParam<StaleSizeCase> {
 protected:
  // Waits until the pane shows the new game whole, or what fits of it and the notice.
  static ::testing::AssertionResult showsTheGameFor(const TmuxSession& session, int columns,
                                                    int rows) {
    const bool tooSmall = columns < kGameColumns || rows < kGameRows;
    if (!tooSmall) {
      return waitForPosition(session, terminalTypes().front().looks, testing::SaveRecord{});
    }
    const std::string notice = noticeFor(columns, rows);
    if (session.waitFor([&] { return session.capture().rowText(rows - 1) == notice; })) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "no notice \"" << notice << "\" on row " << rows - 1 << ":\n"
           << session.capture().toString();
  }
};

TEST_P(StaleSizeTest, TheWindowsOwnSizeCounts) {
  const StaleSizeCase size = GetParam();
  SessionOptions options = gameSession(terminalTypes().front(), localeKinds().front(),
                                       runGameKeepingStatus(), size.columns, size.rows);
  options.environment.emplace_back("LINES", size.lines);
  options.environment.emplace_back("COLUMNS", size.columnsVariable);
  TmuxSession session(options);
  session.sendKeys({"1"});
  ASSERT_TRUE(showsTheGameFor(session, size.columns, size.rows));
  session.resize(size.resizedColumns, size.resizedRows);
  ASSERT_TRUE(showsTheGameFor(session, size.resizedColumns, size.resizedRows));
  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
  EXPECT_EQ(statuses(session), "0\n");
}

// Writes on the pane's terminal as another program would (wall, say), and waits until it shows.
::testing::AssertionResult writeStrayText(const TmuxSession& session) {
  constexpr char kStray[] = "Broadcast message from root: going down";
  std::ofstream(paneTty(session)) << "\r\n" << kStray << "\r\n";
  if (session.waitForText(kStray)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no stray text:\n" << session.capture().toString();
}

// In the middle of a turn and at the end prompt; the game never sees the key, so the prompt still
// waits for one.
TEST(RepaintTest, CtrlLDrawsTheWholeScreenAgainOverStrayText) {
  const TerminalType& xterm = terminalTypes().front();
  TmuxSession session(gameSession(xterm, localeKinds().front(), runGameKeepingStatus()));
  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"1"});
  session.sendKeys(shortGameKeys(0, 13));
  ASSERT_TRUE(waitForPosition(session, xterm.looks, shortGameAfter13()));
  const int columns = session.columns();
  const int rows = session.rows();
  for (const bool atTheEnd : {false, true}) {
    if (atTheEnd) {
      session.sendKeys(shortGameKeys(13, kShortGameStones));
      ASSERT_TRUE(waitForTextAt(session, 0, 24, kPrompt));
    }
    const PaneGrid whole = session.capture();
    ASSERT_TRUE(writeStrayText(session));
    session.sendKeys({"C-l"});
    ASSERT_TRUE(session.waitFor([&] { return sameCells(session.capture(), whole, columns, rows); }))
        << sameCells(session.capture(), whole, columns, rows).message();
  }
  EXPECT_EQ(statuses(session), "");
  session.sendKeys({"x"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
  EXPECT_EQ(statuses(session), "0\n");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sizes, StaleSizeTest,
    ::testing::Values(
        // The environment says the game fits; the window is too small, and then large enough.
        StaleSizeCase{"LargerInTheEnvironment", 40, 20, "50", "100", 47, 30},
        // The environment says it does not fit; the window is large enough, then too small.
        StaleSizeCase{"SmallerInTheEnvironment", 80, 30, "24", "80", 45, 28}),
    [](const ::testing::TestParamInfo<StaleSizeCase>& info) { return std::string(info.param.name); });
// clang-format on

INSTANTIATE_TEST_SUITE_P(
    Sizes, ResizeTest,
    ::testing::Values(ResizeCase{"Small40x20", 40, 20}, ResizeCase{"OneColumnShort", 46, 30},
                      ResizeCase{"OneRowShort", 47, 29}, ResizeCase{"Larger80x40", 80, 40}),
    [](const ::testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelmora::terminal_testing
