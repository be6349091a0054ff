// The start menu: 0 loads the saved game, 1 starts a new one, any other key shows the menu again;
// a missing save file is reported and the menu shown again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "play_helpers.h"

namespace quelmora::testing {
namespace {

using namespace termconsole::keys;

TEST(StartMenu, MissingSaveFileIsReportedThenTheMenuComesBack) {
  GameHarness game;
  KeyRecorder recorder(game);
  game.keys().then("0").then("k").then("1").then("q");
  ASSERT_TRUE(game.run());

  EXPECT_TRUE(showsOnlyTheMenu(recorder.beforeKey(0).screen));
  const auto& refusal = recorder.beforeKey(1).screen;
  EXPECT_EQ(termconsole::rowText(refusal, 0), kMenuRow + std::string(22, ' '));
  EXPECT_EQ(termconsole::rowText(refusal, 2), "找不到存档。" + std::string(35, ' '));
  EXPECT_EQ(termconsole::rowText(refusal, 3), "请按任意键继续. . ." + std::string(28, ' '));
  EXPECT_EQ(refusal.writePosition().x, 0);
  EXPECT_EQ(refusal.writePosition().y, 4);
  // After one key: the menu again, on a cleared screen.
  EXPECT_TRUE(showsOnlyTheMenu(recorder.beforeKey(2).screen));
  expectNewGame(recorder.beforeKey(3).screen);
  EXPECT_FALSE(game.exists(kSaveFile));
}

// A directory of the save file's name is no save file: reported as missing, not as damaged,
// whether or not the system lets it be opened for reading.
TEST(StartMenu, DirectoryInPlaceOfTheSaveFileIsNoSaveFile) {
  GameHarness game;
  KeyRecorder recorder(game);
  std::filesystem::create_directory(game.path(kSaveFile));
  game.keys().then("0").then("k").then("1").then("q");
  ASSERT_TRUE(game.run());
  EXPECT_EQ(termconsole::rowText(recorder.beforeKey(1).screen, 2),
            "找不到存档。" + std::string(35, ' '));
  EXPECT_TRUE(showsOnlyTheMenu(recorder.beforeKey(2).screen));
  expectNewGame(recorder.beforeKey(3).screen);
}

TEST(StartMenu, NewGameIgnoresASaveFile) {
  GameHarness game;
  const std::string saved =
      saveText(SaveRecord{}.stones(0, 0, "ox. ... ...").turn(2, true).cursor(0, 0, 2, 2));
  game.writeFile(kSaveFile, saved);
  game.keys().then("1").then("q");
  ASSERT_TRUE(game.run());
  expectNewGame(game.screen());
  EXPECT_EQ(game.readFile(kSaveFile), saved);
}

struct OtherKeyCase {
  const char* name;
  termconsole::KeyCodes key;
};

void PrintTo(const OtherKeyCase& c, std::ostream* out) {
  *out << c.name;
}

class OtherMenuKeyTest : public ::testing::TestWithParam<OtherKeyCase> {};

// Any other key shows the menu again (a cursor key twice, once for each of its codes); then 1
// still starts a new game.
TEST_P(OtherMenuKeyTest, ShowsTheMenuAgain) {
  GameHarness game;
  KeyRecorder recorder(game);
  game.keys().then(GetParam().key).then("1").then("q");
  ASSERT_TRUE(game.run());
  EXPECT_TRUE(showsOnlyTheMenu(recorder.beforeKey(0).screen));
  EXPECT_TRUE(showsOnlyTheMenu(recorder.beforeKey(1).screen));
  expectNewGame(recorder.beforeKey(2).screen);
}

INSTANTIATE_TEST_SUITE_P(Keys, OtherMenuKeyTest,
                         ::testing::Values(OtherKeyCase{"Two", character('2')},
                                           OtherKeyCase{"Nine", character('9')},
                                           OtherKeyCase{"Letter", character('a')},
                                           OtherKeyCase{"Enter", kEnter},
                                           OtherKeyCase{"Escape", kEscape},
                                           OtherKeyCase{"BelowTheDigits", character('/')},
                                           OtherKeyCase{"AboveTheDigits", character(':')},
                                           OtherKeyCase{"CursorKey", kDown},
                                           OtherKeyCase{"NonAsciiCharacter", kNonAsciiCharacter}),
                         [](const auto& info) { return std::string(info.param.name); });

// A key of two codes is two menu keys: the first code (224) shows the menu again, and the second
// is read as a menu key of its own.
TEST(StartMenu, SecondCodeOfAKeyIsAMenuKeyOfItsOwn) {
  {
    GameHarness game;
    game.keys().then({{224, '1'}, 2}).then("q");
    ASSERT_TRUE(game.run()) << game.screenText();
    expectNewGame(game.screen());
  }
  {
    GameHarness game;
    game.keys().then({{224, '0'}, 2});
    EXPECT_FALSE(game.run());
    EXPECT_EQ(game.textAt(0, 2, 12), "找不到存档。");
  }
}

}  // namespace
}  // namespace quelmora::testing
