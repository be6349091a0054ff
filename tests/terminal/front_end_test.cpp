// The game in a real terminal (tmux): the screen it shows, the keys it receives, and the terminal
// it leaves behind when it ends or is killed.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "child_process.h"
#include "tmux_driver.h"

namespace quelmora::terminal_testing {
namespace {

constexpr char kMenuNewGame[] = "[1]\u65B0\u6E38\u620F";  // "[1]新游戏"
constexpr char kTitle[] = "Quelmora";
constexpr char kFreeSpace[] = "\u3000";
constexpr char kTopFrameLine[] =
    "\u250C\u2500\u2500\u2500\u252C\u2500\u2500\u2500\u252C\u2500\u2500\u2500\u2510 ";
constexpr char kBottomFrameLine[] =
    "\u2514\u2500\u2500\u2500\u2534\u2500\u2500\u2500\u2534\u2500\u2500\u2500\u2518 ";
constexpr int kGridWidth = 14;
constexpr int kTerminatedStatus = 128 + SIGTERM;

// Screen positions of the board: small grid (R, C) starts at column 16C, row 8R; the glyph of its
// cell (r, c) at column 16C + 4c + 2, row 8R + 2r + 1.
int gridColumn(int C) {
  return 16 * C;
}
int gridRow(int R) {
  return 8 * R;
}
int glyphColumn(int C, int c) {
  return 16 * C + 4 * c + 2;
}
int glyphRow(int R, int r) {
  return 8 * R + 2 * r + 1;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The row that holds exactly `text`, or -1.
int rowWithText(const PaneGrid& pane, const std::string& text) {
  for (int row = 0; row < pane.rows(); ++row) {
    if (pane.rowText(row) == text) return row;
  }
  return -1;
}

// A kind of terminal the game runs on, and the background its player 1 highlight gets there.
struct TerminalKind {
  const char* name;
  const char* term;
  const char* lang;  // nullptr: no locale variable at all
  int playerOneBackground;
};

void PrintTo(const TerminalKind& kind, std::ostream* out) {
  *out << kind.name;
}

// The game started from a shell, which writes the game's exit status to a file when it ends.
// (Started directly in the pane, the program's last output could be lost: tmux may stop reading a
// pane whose program has just ended.)
SessionOptions gameIn(const TerminalKind& kind) {
  SessionOptions options;
  options.environment.emplace_back("TERM", kind.term);
  if (kind.lang != nullptr) options.environment.emplace_back("LANG", kind.lang);
  options.shell = "sh";
  options.command = quelmoraBinary() + "; echo $? > status.txt";
  return options;
}

class FrontEndTest : public ::testing::TestWithParam<TerminalKind> {
 protected:
  // Starts the game and a new game on it.
  void startNewGame(TmuxSession& session) {
    ASSERT_TRUE(session.waitForText(kMenuNewGame)) << session.capture().toString();
    session.sendKeys({"1"});
    ASSERT_TRUE(session.waitForText(kTopFrameLine)) << session.capture().toString();
  }

  bool highlighted(const PaneGrid& pane, int column, int row) {
    return pane.cell(column, row).background == GetParam().playerOneBackground;
  }
};

TEST_P(FrontEndTest, FramesLineUpAndEveryCellGlyphTakesTwoColumns) {
  TmuxSession session(gameIn(GetParam()));
  startNewGame(session);
  const PaneGrid pane = session.capture();
  for (int R = 0; R < 3; ++R) {
    for (int C = 0; C < 3; ++C) {
      SCOPED_TRACE("grid " + std::to_string(R) + "," + std::to_string(C) + "\n" + pane.toString());
      EXPECT_EQ(pane.text(gridColumn(C), gridRow(R), kGridWidth), kTopFrameLine);
      EXPECT_EQ(pane.text(gridColumn(C), gridRow(R) + 6, kGridWidth), kBottomFrameLine);
      for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
          EXPECT_EQ(pane.cell(glyphColumn(C, c), glyphRow(R, r)).text, kFreeSpace);
          EXPECT_TRUE(pane.cell(glyphColumn(C, c) + 1, glyphRow(R, r)).wideContinuation);
        }
      }
    }
  }
}

TEST_P(FrontEndTest, ArrowKeyMovesTheHighlightAndQuitRestoresTheTerminal) {
  TmuxSession session(gameIn(GetParam()));
  startNewGame(session);
  const int column = glyphColumn(1, 1);
  const int centre = glyphRow(1, 1);
  const int above = glyphRow(1, 0);
  ASSERT_TRUE(session.waitFor([&] { return highlighted(session.capture(), column, centre); }))
      << session.capture().toString();
  EXPECT_FALSE(highlighted(session.capture(), column, above));

  session.sendKeys({"Up"});
  EXPECT_TRUE(session.waitFor([&] {
    const PaneGrid pane = session.capture();
    return highlighted(pane, column, above) && !highlighted(pane, column, centre);
  })) << session.capture().toString();

  session.sendKeys({"q"});
  const auto status = session.workingDirectory() / "status.txt";
  ASSERT_TRUE(session.waitFor([&] { return !readFile(status).empty(); }))
      << session.capture().toString();
  EXPECT_EQ(readFile(status), "0\n");
  EXPECT_TRUE(session.state().cursorVisible);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, FrontEndTest,
    ::testing::Values(TerminalKind{"Xterm256Utf8", "xterm-256color", "C.UTF-8", 10},
                      TerminalKind{"ScreenNoLocale", "screen", nullptr, 2}),
    [](const ::testing::TestParamInfo<TerminalKind>& info) { return info.param.name; });

TEST(FrontEndRestoreTest, AfterSigtermTheShellGetsItsTerminalBack) {
  SessionOptions options;
  options.environment = {{"TERM", "xterm-256color"}, {"LANG", "C.UTF-8"}};
  options.shell = "sh";
  options.command =
      "stty -g > stty.before; " + quelmoraBinary() + "; echo $? > status.txt; stty -g > stty.after";
  TmuxSession session(options);

  ASSERT_TRUE(session.waitForText(kMenuNewGame)) << session.capture().toString();
  const int game = session.waitForChild("quelmora");
  ASSERT_NE(game, 0);
  ASSERT_TRUE(session.waitFor([&] { return session.state().title == kTitle; }))
      << session.state().title;
  EXPECT_FALSE(session.state().cursorVisible);

  ASSERT_EQ(kill(game, SIGTERM), 0);
  const auto after = session.workingDirectory() / "stty.after";
  ASSERT_TRUE(session.waitFor([&] {
    return std::filesystem::exists(after) && !readFile(after).empty();
  })) << session.capture().toString();
  EXPECT_EQ(readFile(after), readFile(session.workingDirectory() / "stty.before"));
  EXPECT_EQ(readFile(session.workingDirectory() / "status.txt"),
            std::to_string(kTerminatedStatus) + "\n");
  EXPECT_TRUE(session.state().cursorVisible);
  EXPECT_TRUE(
      session.waitFor([&] { return !std::filesystem::exists("/proc/" + std::to_string(game)); }));
  for (const auto& child : TmuxSession::childrenOf(session.state().pid)) {
    EXPECT_NE(child.second, "quelmora");
  }

  // Text written after the game comes in the terminal's default colours.
  session.typeLine("echo plain-$((40+2))");
  int row = -1;
  ASSERT_TRUE(session.waitFor([&] {
    return (row = rowWithText(session.capture(), "plain-42")) >= 0;
  })) << session.capture().toString();
  const PaneGrid pane = session.capture();
  for (int column = 0; column < 8; ++column) {
    EXPECT_EQ(pane.cell(column, row).foreground, kDefaultColour) << column;
    EXPECT_EQ(pane.cell(column, row).background, kDefaultColour) << column;
    EXPECT_FALSE(pane.cell(column, row).bold) << column;
  }
}

TEST(FrontEndWithoutTerminalTest, SaysSoInOneLineAndExitsWithStatus1) {
  const ChildResult result = runChild({quelmoraBinary()}, "/dev/null");
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors, "quelmora: standard input and output must be a terminal\n");
  EXPECT_EQ(result.output, "");
}

}  // namespace
}  // namespace quelmora::terminal_testing
