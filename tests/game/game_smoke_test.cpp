// A first whole run: new game, one stone, save, quit.
#include <gtest/gtest.h>

#include "game_harness.h"

namespace quelmora::testing {
namespace {

using namespace termconsole::keys;

TEST(GameSmoke, NewGameStoneSaveQuit) {
  GameHarness game;
  game.keys().then("1").then(kEnter).then("sq");
  ASSERT_TRUE(game.run()) << game.screenText();
  EXPECT_EQ(game.exitCode(), 0);
  EXPECT_EQ(game.textAt(22, 11, 2), "○") << game.screenText();
  EXPECT_EQ(game.readFile("gameData.txt").size(), 379u);
}

}  // namespace
}  // namespace quelmora::testing
