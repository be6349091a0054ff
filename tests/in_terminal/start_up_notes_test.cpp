// What the game says on standard error as it starts - a terminal type drawn as another of its
// family, a locale not installed - comes before it takes the screen, so it is still on the
// terminal when the game gives the screen back.
#include <gtest/gtest.h>

#include "save_record.h"
#include "terminal_kinds.h"
#include "terminal_steps.h"
#include "tmux_driver.h"

namespace quelmora::terminal_testing {
namespace {

constexpr char kTerminalNote[] =
    "quelmora: the terminal type \"xterm-quelmora\" is unknown to terminfo here; drawing as "
    "xterm-256color";
constexpr char kLocaleNote[] =
    "quelmora: the locale \"xx_YY.GBK\" named in LANG is not installed; using C.UTF-8 instead";

TEST(StartUpNotesTest, ShowOnTheTerminalAfterTheGame) {
  const TerminalType unknownXterm = {"UnknownXterm", "xterm-quelmora",
                                     terminalTypes().front().looks};
  const LocaleKind missingLocale = {"MissingLocale", "xx_YY.GBK", false};
  // Wide enough for each note to take one row.
  TmuxSession session(gameSession(unknownXterm, missingLocale, runGameKeepingStatus(), 120, 30));
  ASSERT_TRUE(waitForMenu(session));
  session.sendKeys({"1"});
  ASSERT_TRUE(waitForPosition(session, unknownXterm.looks, testing::SaveRecord{}));
  session.sendKeys({"q"});
  ASSERT_TRUE(waitForStatuses(session, 1)) << session.capture().toString();
  EXPECT_EQ(statuses(session), "0\n");
  EXPECT_TRUE(session.waitForText(kTerminalNote)) << session.capture().toString();
  EXPECT_TRUE(session.waitForText(kLocaleNote)) << session.capture().toString();
}

}  // namespace
}  // namespace quelmora::terminal_testing
