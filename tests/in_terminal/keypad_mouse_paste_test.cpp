// What a terminal sends besides key presses, and keys that stand for others, on xterm-256color,
// screen, tmux-256color and linux, with the keypad in application mode (as a program may leave it)
// or not: mouse reports of both kinds with q, s or 0 inside, focus reports, pasted text (marked as
// a terminal marks it, and pasted by tmux itself), the keypad's digits and Enter, the cursor keys
// in both modes, and Ctrl-S. The game's state and its save file are as if only the keys the game
// knows had been pressed, the keypad's digits and Enter counting as the digits and Enter.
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

// Mouse reports: the old kind, ESC [ M and three bytes (here q, s and 0 among them), and SGR's.
constexpr char kOldMouseReports[] = "\x1b[M 00\x1b[Mqsq";
constexpr char kSgrMouseReports[] = "\x1b[<0;113;115M\x1b[<0;48;48m";
constexpr char kFocusReports[] = "\x1b[I\x1b[O";
// Text pasted into a terminal that marks pastes.
constexpr char kMarkedPaste[] = "\x1b[200~q s 0\r\x1b[201~";

struct KeypadCase {
  const char* name;
  int type;  // in terminalTypes()
  bool applicationKeypad;
};

void PrintTo(const KeypadCase& keypad, std::ostream* out) {
  *out << keypad.name;
}

class KeypadMousePasteTest : public ::testing::TestWithParam<KeypadCase> {
 protected:
  const TerminalType& type() const { return terminalTypes()[GetParam().type]; }

  // Pastes `text` as tmux does when asked to mark it: marked only when the game asked the
  // terminal to (xterm and those that follow it).
  void pasteThroughTmux(TmuxSession& session, const std::string& text) {
    if (type().term == std::string("linux")) return;  // the Linux console marks no pastes
    session.tmux({"set-buffer", "-b", "quelmora", "--", text, ";", "paste-buffer", "-p", "-d", "-b",
                  "quelmora", "-t", "main"});
  }
};

TEST_P(KeypadMousePasteTest, GameStateIsAsIfOnlyTheKeysHadBeenPressed) {
  if (const std::string why = sessionUnavailable(localeKinds().front()); !why.empty())
    GTEST_SKIP() << why;
  // Application keypad and cursor key mode, as a program that ended badly may leave them.
  const std::string keypadMode = GetParam().applicationKeypad ? "printf '\\033=\\033[?1h'; " : "";
  TmuxSession session(
      gameSession(type(), localeKinds().front(), keypadMode + runGameKeepingStatus()));
  const auto saveFile = session.workingDirectory() / kSaveFile;
  const std::string oldSave = testing::saveText(shortGameAfter13());
  std::ofstream(saveFile, std::ios::binary) << oldSave;
  ASSERT_TRUE(waitForMenu(session));

  // At the menu 0 would load the save: none of this may. (Strings that name no tmux key are sent
  // as they are.)
  session.sendKeys({kOldMouseReports, kSgrMouseReports, kFocusReports, kMarkedPaste});
  pasteThroughTmux(session, "0");
  session.sendKeys({"KP1"});  // the keypad's 1: a new game
  ASSERT_TRUE(waitForPosition(session, type().looks, testing::SaveRecord{}));

  // The first stone of the short game (up, up, left four times, Enter) with the cursor keys in
  // both modes and the keypad's Enter, among reports, pastes and keypad digits with q and s in
  // what they send.
  session.sendKeys({"\x1b[A", kOldMouseReports, "\x1bOA", kSgrMouseReports, "KP3", "KP1", "KP0",
                    "KP9", "\x1b[D", kFocusReports, "\x1bOD", kMarkedPaste, "\x1b[D"});
  pasteThroughTmux(session, "qs");
  session.sendKeys({"\x1bOD", "KPEnter"});
  testing::SaveRecord played =
      testing::SaveRecord{}.stones(0, 0, "... ... o..").turn(2, true).cursor(2, 0, 1, 1);
  ASSERT_TRUE(waitForPosition(session, type().looks, played));

  // Ctrl-S freezes nothing: the screen still follows the keys after it.
  session.sendKeys({"C-s", "Up"});
  played.cursor(2, 0, 0, 1);
  ASSERT_TRUE(waitForPosition(session, type().looks, played));
  EXPECT_EQ(readFile(saveFile), oldSave) << "saved without s";

  session.sendKeys({"s"});
  ASSERT_TRUE(waitForTextAt(session, 32, 25, kSavedMessage));
  EXPECT_EQ(readFile(saveFile), testing::saveText(played));
  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
  EXPECT_EQ(statuses(session), "0\n");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Terminals, KeypadMousePasteTest, ::testing::Values(
    KeypadCase{"Xterm256ApplicationKeypad", 0, true},
    KeypadCase{"Screen", 1, false},
    KeypadCase{"Tmux256", 2, false},
    KeypadCase{"LinuxApplicationKeypad", 3, true}
), [](const ::testing::TestParamInfo<KeypadCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace quelmora::terminal_testing
