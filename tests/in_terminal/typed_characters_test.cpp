// Chinese characters typed into the game, as an input method types them, or pasted, in UTF-8 and
// in GBK (through luit): at the menu, in play and at the end prompt. Their GBK bytes hold q, s and
// the arrow keys' codes, yet none of them acts as a key: the game's state and its save are as if
// only the other keys had been pressed, and at the end prompt one character is the one key asked
// for.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game_keys.h"
#include "save_record.h"
#include "terminal_kinds.h"
#include "terminal_steps.h"
#include "tmux_driver.h"

namespace quelmora::terminal_testing {
namespace {

// In GBK: 榮 98 73 (s), 郙 E0 4D (right), 郟 E0 50 (down), 郒 E0 48 (up), 郖 E0 4B (left), 歲 9A 71
// (q). In play the arrows would take the cursor from the centre to cell (0,0), 榮 would save and
// 歲 would end the game.
constexpr char kCharacters[] = "榮郙郟郒郒郖郖歲";

class TypedCharactersTest : public ::testing::TestWithParam<LocaleKind> {
 protected:
  const TerminalType& xterm() const { return terminalTypes().front(); }

  // The characters typed, pasted as a terminal pastes into a program that does not mark pastes
  // (each character as if typed), and pasted marked.
  static void enter(TmuxSession& session) {
    session.type(kCharacters);
    for (const char* marked : {"", "-p"}) {
      std::vector<std::string> paste = {"set-buffer", "-b",       "quelmora",     "--",
                                        kCharacters,  ";",        "paste-buffer", "-d",
                                        "-b",         "quelmora", "-t",           "main"};
      if (*marked != '\0') paste.emplace_back(marked);
      session.tmux(paste);
    }
  }
};

TEST_P(TypedCharactersTest, ActAsNoKeyAtTheMenuInPlayOrAtTheEndPrompt) {
  TmuxSession session(gameSession(xterm(), GetParam(), runGameKeepingStatus()));
  const auto saveFile = session.workingDirectory() / kSaveFile;
  const std::string oldSave = testing::saveText(shortGameAfter13());
  std::ofstream(saveFile, std::ios::binary) << oldSave;
  ASSERT_TRUE(waitForMenu(session));

  // At the menu 0 would load the save.
  enter(session);
  session.sendKeys({"1"});
  ASSERT_TRUE(waitForPosition(session, xterm().looks, testing::SaveRecord{}));

  // Player 2 to move, bound to grid (2,0), the cursor on its centre cell: Down alone takes it to
  // cell (2,1).
  session.sendKeys(shortGameKeys(0, 13));
  ASSERT_TRUE(waitForPosition(session, xterm().looks, shortGameAfter13()));
  enter(session);
  session.sendKeys({"Down"});
  testing::SaveRecord played = shortGameAfter13().cursor(2, 0, 2, 1);
  ASSERT_TRUE(waitForPosition(session, xterm().looks, played));
  EXPECT_EQ(statuses(session), "") << "the game has ended";
  EXPECT_EQ(readFile(saveFile), oldSave) << "saved without s";
  session.sendKeys({"s"});
  ASSERT_TRUE(waitForTextAt(session, 32, 25, kSavedMessage));
  EXPECT_EQ(readFile(saveFile), testing::saveText(played));

  // Back to the centre, and on to player 1's win.
  session.sendKeys({"Up"});
  session.sendKeys(shortGameKeys(13, kShortGameStones));
  ASSERT_TRUE(waitForTextAt(session, 0, 24, kPrompt));
  session.type("歲");
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
  EXPECT_EQ(statuses(session), "0\n");
}

INSTANTIATE_TEST_SUITE_P(Locales, TypedCharactersTest,
                         ::testing::Values(localeKinds()[0], localeKinds()[1]),
                         [](const ::testing::TestParamInfo<LocaleKind>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace quelmora::terminal_testing
