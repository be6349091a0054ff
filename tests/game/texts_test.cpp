// Every text of the game, shown on screen as the intended characters in the intended places: the
// menu, its messages, the board's frames and glyphs, the status texts, the key line, the message
// field, the end texts and the prompt.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "play_helpers.h"

namespace quelmora::testing {
namespace {

using namespace termconsole::keys;

// A row of grids is seven screen rows high with one blank row below it, so the three start at rows
// 0, 8 and 16. The glyphs of cell row r in grid row R therefore stand on row 8R + 2r + 1: the
// centre cell of the board is on row 11.
constexpr char kTopFrames[] = "┌─┬─┬─┐  ┌─┬─┬─┐  ┌─┬─┬─┐";
// An empty cell is one full-width space, two columns wide like a stone, so a stone leaves the
// frame where it is.
constexpr char kEmptyCells[] = "│　│　│　│  │　│　│　│  │　│　│　│";
constexpr char kInnerFrames[] = "├─┼─┼─┤  ├─┼─┼─┤  ├─┼─┼─┤";
constexpr char kBottomFrames[] = "└─┴─┴─┘  └─┴─┴─┘  └─┴─┴─┘";
// 23 columns wide. The message field starts at column 32, hence the nine blanks before a message
// in the cases below.
constexpr char kKeyLine[] = "[s] 保存        [q]退出";
constexpr char kPrompt[] = "请按任意键继续. . .";

struct TextCase {
  const char* name;
  std::function<void(GameHarness&)> setUp;        // files and keys
  // Rows left out are not checked.
  std::vector<std::pair<int, std::string>> rows;  // row, its text without trailing blanks
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes.
void PrintTo(const TextCase& c, std::ostream* out) {
  *out << c.name;
}

class TextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextTest, ShowsAsIntended) {
  GameHarness game;
  GetParam().setUp(game);
  // The result is not asserted, as most scripts run out of keys while the game still waits for
  // one; the screen is read as it stands then.
  game.run();
  for (const auto& [row, text] : GetParam().rows) {
    std::string shown = termconsole::rowText(game.screen(), row);
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased
    // and equals "".
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(shown, text) << "row " << row << " of\n" << game.screenText();
  }
}

// A position where player 1's stone at the cursor wins the game.
SaveRecord winningPosition() {
  // The stone completes "ooo" in grid (0, 2), and that grid completes the top row of grids for
  // player 1.
  return SaveRecord{}
      .grids("11. ... ...")
      .stones(0, 2, "oo. ... ...")
      .turn(1, true)
      .cursor(0, 2, 0, 2)
      .balanced();
}

// The case names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Screens, TextTest,
    ::testing::Values(
        TextCase{"Menu", [](GameHarness&) {}, {{0, "[0] 读取存档    [1]新游戏"}, {1, ""}}},
        TextCase{"MissingSave",
                 [](GameHarness& game) { game.keys().then("0"); },
                 {{2, "找不到存档。"}, {3, kPrompt}}},
        TextCase{"DamagedSave",
                 [](GameHarness& game) {
                   // The file exists but its third value is no number, which gives another message
                   // than a missing file.
                   game.writeFile(kSaveFile, "1 1 x");
                   game.keys().then("0");
                 },
                 {{2, "存档已损坏。"}, {3, kPrompt}}},
        TextCase{"NewGame",
                 [](GameHarness& game) { game.keys().then("1"); },
                 {{0, kTopFrames},
                  {1, kEmptyCells},
                  {2, kInnerFrames},
                  {5, kEmptyCells},
                  {6, kBottomFrames},
                  {7, ""},
                  {8, kTopFrames},
                  {14, kBottomFrames},
                  {15, ""},
                  {16, kTopFrames},
                  {22, kBottomFrames},
                  {23, "Player:1         你可以在任意区块下子"},
                  {24, ""},
                  {25, kKeyLine}}},
        TextCase{
            "StonesAndBoundTurn",
            [](GameHarness& game) { game.keys().then("1").then(kEnter).then(kUp).then(kEnter); },
            {{9, "│　│　│　│  │　│×│　│  │　│　│　│"},
             {11, "│　│　│　│  │　│○│　│  │　│　│　│"},
             {23, "Player:1         你只能在当前区块下子"}}},
        TextCase{"Saved",
                 [](GameHarness& game) { game.keys().then("1").then("s"); },
                 {{25, std::string(kKeyLine) + "         已保存！"}}},
        // A directory in the save file's place cannot be replaced by a file.
        TextCase{"SaveFailed",
                 [](GameHarness& game) {
                   // The failed save does not end the turn: row 23 still shows player 1 to move.
                   std::filesystem::create_directory(game.path(kSaveFile));
                   game.keys().then("1").then("s");
                 },
                 {{23, "Player:1         你可以在任意区块下子"},
                  {25, std::string(kKeyLine) + "         保存失败"}}},
        TextCase{"Win",
                 [](GameHarness& game) {
                   // loadFixture has already queued the 0 that loads the file, so Enter is the
                   // winning stone.
                   loadFixture(game, winningPosition());
                   game.keys().then(kEnter);
                 },
                 {{23, "Game Over!      Player 1 win!"}, {24, kPrompt}, {25, kKeyLine}}},
        TextCase{"Draw",
                 [](GameHarness& game) {
                   // After a draw the prompt is written over the key line. It covers 19 columns,
                   // exactly up to the key line's last two characters, which is why "退出" still
                   // follows it.
                   loadFixture(game, drawingPosition());
                   game.keys().then(kEnter);
                 },
                 {{23, "游戏结束！平局！"}, {24, ""}, {25, std::string(kPrompt) + "退出"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelmora::testing
