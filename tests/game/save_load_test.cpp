// Saving and loading: the exact bytes of a save, saving twice, a position that comes back whole
// after a save and a load, and save files laid out differently that load the same position.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "play_helpers.h"

namespace quelmora::testing {
namespace {

using namespace termconsole::keys;

constexpr char kSavedMessage[] = "已保存！";

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(Save, FirstTurnOfANewGame) {
  GameHarness game;
  game.keys().then("1").then("s").then("q");
  ASSERT_TRUE(game.run());
  EXPECT_EQ(game.exitCode(), 0);

  const std::string expected = "1 1 1 1 0 1\r\n" + repeated("0 ", 81) + "\r\n" +
                               repeated("0 ", 81) + "\r\n" + repeated("0 ", 9) + "\r\n" +
                               repeated("0 ", 9);
  ASSERT_EQ(expected.size(), 379u);
  EXPECT_EQ(game.readFile(kSaveFile), expected);
  EXPECT_FALSE(game.exists("gameData.txt.tmp"));
  // q right after the save leaves the message on screen.
  EXPECT_EQ(game.textAt(32, 25, 8), kSavedMessage);
}

// What earlier saves that never finished may leave beside the save file: temporary files under
// the old fixed name and under the names this process's saves try first, as a game killed mid-save
// with the same process id leaves them; or links in their places. The save goes through under
// another name and leaves every one of them as it was: a temporary file may belong to a game that
// is saving at this moment.
struct LeftoverCase {
  const char* name;
  void (*leave)(const GameHarness& game, const std::string& name);
};

void PrintTo(const LeftoverCase& c, std::ostream* out) {
  *out << c.name;
}

std::vector<std::string> leftoverNames() {
  std::vector<std::string> names = {"gameData.txt.tmp"};
  for (int attempt = 0; attempt < 20; ++attempt) {
    names.push_back("gameData.txt." + std::to_string(getpid()) + "-" + std::to_string(attempt) +
                    ".tmp");
  }
  return names;
}

class LeftoverTemporaryTest : public ::testing::TestWithParam<LeftoverCase> {};

TEST_P(LeftoverTemporaryTest, SaveGoesThroughAndLeavesThemAlone) {
  GameHarness game;
  game.writeFile("elsewhere.txt", "untouched");
  for (const std::string& name : leftoverNames()) GetParam().leave(game, name);
  game.keys().then("1").then("s").then("q");
  ASSERT_TRUE(game.run());
  EXPECT_EQ(game.textAt(32, 25, 8), kSavedMessage);
  EXPECT_EQ(game.readFile(kSaveFile), saveText(SaveRecord{}));
  EXPECT_EQ(game.readFile("elsewhere.txt"), "untouched");

  std::set<std::string> expected = {kSaveFile, "elsewhere.txt"};
  for (const std::string& name : leftoverNames()) {
    expected.insert(name);
    const auto status = std::filesystem::symlink_status(game.path(name));
    if (std::filesystem::is_symlink(status)) {
      EXPECT_EQ(std::filesystem::read_symlink(game.path(name)), game.path("elsewhere.txt"));
    } else {
      EXPECT_EQ(game.readFile(name), "1 1 1") << name;
    }
  }
  std::set<std::string> present;
  for (const auto& entry : std::filesystem::directory_iterator(game.directory())) {
    present.insert(entry.path().filename().string());
  }
  EXPECT_EQ(present, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, LeftoverTemporaryTest,
    ::testing::Values(LeftoverCase{"HalfWrittenFiles",
                                   [](const GameHarness& game, const std::string& name) {
                                     game.writeFile(name, "1 1 1");
                                   }},
                      LeftoverCase{"LinksToAnotherFile",
                                   [](const GameHarness& game, const std::string& name) {
                                     std::filesystem::create_symlink(game.path("elsewhere.txt"),
                                                                     game.path(name));
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// s twice: the same player stays to move with the cursor where it was, and the screen after the
// second save is the screen after the first.
TEST(Save, TwiceInARow) {
  GameHarness game;
  KeyRecorder recorder(game);
  game.keys().then("1").then(kRight).then(kUp).then("s").then("s").then("q");
  ASSERT_TRUE(game.run());

  const auto& afterFirst = recorder.beforeKey(4);
  const auto& afterSecond = recorder.beforeKey(5);
  const std::string expected = saveText(SaveRecord{}.cursor(1, 1, 0, 2));
  EXPECT_EQ(afterFirst.saveFile, expected);
  EXPECT_EQ(afterSecond.saveFile, expected);
  EXPECT_TRUE(sameCells(afterFirst.screen, afterSecond.screen));
  EXPECT_EQ(termconsole::cellsText(afterSecond.screen, 32, 25, 8), kSavedMessage);
  EXPECT_EQ(readBoard(afterSecond.screen).highlighted(), (std::vector<CellPlace>{{1, 1, 0, 2}}));
  const auto status = readStatusLine(afterSecond.screen);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->player, 1);
  EXPECT_FALSE(status->bound);
}

constexpr int kMainDiagonal[3][2] = {{0, 0}, {1, 1}, {2, 2}};

// A game under way: player 2 with free choice (player 1's last stone named the won grid (0, 1)),
// a grid won by each player.
const SaveRecord kGameUnderWay = SaveRecord{}
                                     .stones(0, 1, "ooo xx. ...")
                                     .won(0, 1, 1, kTopRow)
                                     .stones(2, 0, "xo. ox. ..x")
                                     .won(2, 0, 2, kMainDiagonal)
                                     .stones(1, 1, "... .o. ...")
                                     .turn(2, false)
                                     .cursor(0, 0, 1, 1);

struct RoundTripCase {
  const char* name;
  SaveRecord position;
  std::vector<termconsole::KeyCodes> keys;  // played before s
  SaveRecord saved;
};

void PrintTo(const RoundTripCase& c, std::ostream* out) {
  *out << c.name;
}

class RoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

// Load, play some keys, save and quit; then load again: the file holds the position as it was at
// s, and the board, colours, cursor and status line come back as they were shown.
TEST_P(RoundTripTest, PositionComesBackAsItWasSaved) {
  const RoundTripCase& c = GetParam();
  GameHarness game;
  loadFixture(game, c.position);
  for (const auto& key : c.keys) game.keys().then(key);
  game.keys().then("s").then("q");
  ASSERT_TRUE(game.run());
  EXPECT_EQ(game.readFile(kSaveFile), saveText(c.saved));
  const BoardView boardAtSave = readBoard(game.screen());
  const auto statusAtSave = readStatusLine(game.screen());
  ASSERT_TRUE(statusAtSave);

  game.keys().then("0").then("q");
  ASSERT_TRUE(game.run());
  EXPECT_EQ(readBoard(game.screen()), boardAtSave) << game.screenText();
  const auto status = readStatusLine(game.screen());
  ASSERT_TRUE(status);
  EXPECT_EQ(status->player, statusAtSave->player);
  EXPECT_EQ(status->bound, statusAtSave->bound);
}

// Player 1 bound to grid (2, 1), a stone of each player in it.
const SaveRecord kBoundTurn =
    SaveRecord{}.stones(2, 1, "x.. .o. ...").turn(1, true).cursor(2, 1, 1, 1).balanced();
// Player 1 bound to grid (1, 1), one stone short of its top row.
const SaveRecord kGridToWin =
    SaveRecord{}.stones(1, 1, "oo. x.. x..").turn(1, true).cursor(1, 1, 0, 2).balanced();

INSTANTIATE_TEST_SUITE_P(
    Positions, RoundTripTest,
    ::testing::Values(
        RoundTripCase{"NewGame", SaveRecord{}, {}, SaveRecord{}},
        // Free choice: the cursor crosses the won grid (0, 1) into grid (0, 2) before s.
        RoundTripCase{"FreeCursorInAnotherGrid",
                      kGameUnderWay,
                      {kRight, kRight},
                      SaveRecord{kGameUnderWay}.cursor(0, 2, 1, 0)},
        RoundTripCase{"BoundCursorMoved",
                      kBoundTurn,
                      {kDown, kLeft},
                      SaveRecord{kBoundTurn}.cursor(2, 1, 2, 0)},
        // A grid won during play: its line is recoloured on screen and comes back from the file.
        RoundTripCase{"GridWonBeforeTheSave",
                      kGridToWin,
                      {kEnter, kLeft},
                      SaveRecord{kGridToWin}
                          .stones(1, 1, "ooo x.. x..")
                          .won(1, 1, 1, kTopRow)
                          .turn(2, true)
                          .cursor(0, 2, 1, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

struct LayoutCase {
  const char* name;
  std::string (*layout)(const std::string& saved);  // rewrites the bytes the game saved
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
  *out << c.name;
}

std::string numbersSeparatedBy(const std::string& saved, const std::string& separator) {
  std::string out;
  std::istringstream in(saved);
  std::string number;
  while (in >> number) out += number + separator;
  return out;
}

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Only the numbers and their order count: each layout loads the same position, which a save
// writes back in the game's own layout.
TEST_P(LayoutTest, LoadsTheSamePosition) {
  const std::string saved = saveText(kGameUnderWay);
  GameHarness game;
  game.writeFile(kSaveFile, GetParam().layout(saved));
  game.keys().then("0").then("s").then("q");
  ASSERT_TRUE(game.run()) << game.screenText();
  EXPECT_EQ(game.readFile(kSaveFile), saved);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutTest,
    ::testing::Values(
        LayoutCase{"OneNumberALine",
                   [](const std::string& s) { return numbersSeparatedBy(s, "\n"); }},
        LayoutCase{"AllOnOneLine", [](const std::string& s) { return numbersSeparatedBy(s, " "); }},
        LayoutCase{
            "TabsAndBlankLines",
            [](const std::string& s) { return "\n\t" + numbersSeparatedBy(s, " \t\r\n\n"); }},
        // Whatever follows the last number is not read.
        LayoutCase{"GarbageAfterTheLastNumber",
                   [](const std::string& s) { return s + "\r\nnot a number 1.5 -7\r\n"; }},
        LayoutCase{"LettersRightAfterTheLastNumber",
                   [](const std::string& s) { return s.substr(0, s.size() - 1) + "abc"; }},
        // A long file left by some other program is replaced whole by the next save.
        LayoutCase{"LongFileReplacedWhole",
                   [](const std::string& s) { return s + repeated("9 ", 4000); }},
        // The longest file read: 64 KiB.
        LayoutCase{
            "AsLongAsASaveFileMayBe",
            [](const std::string& s) { return s + std::string(64 * 1024 - s.size(), ' '); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelmora::testing
