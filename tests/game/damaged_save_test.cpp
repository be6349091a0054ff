// Damaged save files: a file that ends early, holds something other than a decimal number where
// one is due, a value outside the ranges of the format, or a record that no game reaches, is
// refused at the start menu. The menu comes back and a new game starts clean; the file is left as
// it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "play_helpers.h"
#include "play_watcher.h"

namespace quelmora::testing {
namespace {

// The 186 numbers of a valid save, as text.
std::vector<std::string> validNumbers() {
  std::istringstream in(saveText(SaveRecord{}
                                     .stones(0, 0, "ox. ... ...")
                                     .stones(1, 1, "o.. .x. ...")
                                     .turn(1, true)
                                     .cursor(1, 1, 2, 2)));
  std::vector<std::string> numbers;
  std::string number;
  while (in >> number) numbers.push_back(number);
  return numbers;
}

std::string joined(const std::vector<std::string>& numbers) {
  std::string text;
  for (const std::string& number : numbers) text += number + " ";
  return text;
}

// A valid save with its value number `position` (1 to 186, in file order) replaced.
std::string withValue(int position, const std::string& replacement) {
  std::vector<std::string> numbers = validNumbers();
  numbers.at(static_cast<std::size_t>(position - 1)) = replacement;
  return joined(numbers);
}

// The first `count` values of a valid save.
std::string firstValues(int count) {
  std::vector<std::string> numbers = validNumbers();
  numbers.resize(static_cast<std::size_t>(count));
  return joined(numbers);
}

struct DamagedCase {
  const char* name;
  std::string file;
  const char* why = "";  // for a record no game reaches: what the rules oracle says of it
};

void PrintTo(const DamagedCase& c, std::ostream* out) {
  *out << c.name;
}

class DamagedSaveTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedSaveTest, IsRefused) {
  if (*GetParam().why != '\0') {
    const std::optional<SaveRecord> record = parseSaveText(GetParam().file);
    ASSERT_TRUE(record);
    EXPECT_THAT(unreachable(*record), ::testing::HasSubstr(GetParam().why));
  }
  GameHarness game;
  KeyRecorder recorder(game);
  game.writeFile(kSaveFile, GetParam().file);
  game.keys().then("0").then("k").then("1").then("q");
  ASSERT_TRUE(game.run());

  const auto& refusal = recorder.beforeKey(1).screen;
  EXPECT_EQ(termconsole::rowText(refusal, 0), kMenuRow + std::string(22, ' '));
  EXPECT_EQ(termconsole::rowText(refusal, 2), "存档已损坏。" + std::string(35, ' '))
      << termconsole::screenText(refusal);
  EXPECT_EQ(termconsole::rowText(refusal, 3), "请按任意键继续. . ." + std::string(28, ' '));
  EXPECT_EQ(refusal.writePosition().x, 0);
  EXPECT_EQ(refusal.writePosition().y, 4);
  EXPECT_TRUE(showsOnlyTheMenu(recorder.beforeKey(2).screen));
  expectNewGame(recorder.beforeKey(3).screen);
  EXPECT_EQ(game.readFile(kSaveFile), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSaveTest,
    ::testing::Values(
        DamagedCase{"Empty", ""}, DamagedCase{"OnlyLineEnds", "\r\n\r\n\r\n"},
        DamagedCase{"OneValueShort", firstValues(185)},
        DamagedCase{"CutAfterTheBoard", firstValues(87)},
        DamagedCase{"LetterWhereANumberIsDue", withValue(7, "a")},
        DamagedCase{"Fraction", withValue(1, "1.5")},
        DamagedCase{"FractionInTheMarks", withValue(100, "0.5")},
        DamagedCase{"CursorRowTooLarge", withValue(1, "3")},
        DamagedCase{"CursorColumnNegative", withValue(2, "-1")},
        DamagedCase{"GridRowTooLarge", withValue(3, "3")},
        DamagedCase{"GridColumnNegative", withValue(4, "-1")},
        DamagedCase{"LimitTwo", withValue(5, "2")}, DamagedCase{"SideZero", withValue(6, "0")},
        DamagedCase{"SideThree", withValue(6, "3")}, DamagedCase{"StoneThree", withValue(47, "3")},
        DamagedCase{"StoneNegative", withValue(87, "-1")},
        DamagedCase{"MarkThree", withValue(88, "3")},
        DamagedCase{"MarkNegative", withValue(168, "-1")},
        DamagedCase{"GridMarkFour", withValue(169, "4")},
        DamagedCase{"GridMarkNegative", withValue(177, "-1")},
        DamagedCase{"CountTen", withValue(178, "10")},
        DamagedCase{"LastCountNegative", withValue(186, "-1")},
        // Values that a narrow integer would wrap into range.
        DamagedCase{"CursorRowWrappingAt16Bits", withValue(1, "65537")},
        DamagedCase{"SideWrappingAt32Bits", withValue(6, "4294967297")},
        DamagedCase{"BeyondEveryIntegerType", withValue(7, "99999999999999999999999")},
        // Longer than any save file (64 KiB): refused unread, whatever it holds.
        DamagedCase{"LongerThanAnySaveFile", firstValues(186) + std::string(64 * 1024, ' ')}),
    [](const auto& info) { return std::string(info.param.name); });

// Records that no game reaches, each built from a game under way and broken in one respect.

// Each is underWay() (save_record.h), a position a game reaches, broken in one respect.

DamagedCase impossible(const char* name, const SaveRecord& record, const char* why) {
  return DamagedCase{name, saveText(record), why};
}

std::vector<DamagedCase> impossibleRecords() {
  std::vector<DamagedCase> cases;
  auto add = [&](const char* name, const char* why, void (*breakIt)(SaveRecord&)) {
    SaveRecord record = underWay();
    breakIt(record);
    cases.push_back(impossible(name, record, why));
  };
  // Counts and outcomes against the stones.
  add("CountAboveTheStones", "wrong count", [](SaveRecord& r) { ++r.stateNum[1][1]; });
  add("WonWithoutALine", "its stones make 0", [](SaveRecord& r) { r.winside[0][0] = 1; });
  add("FullWithoutNineStones", "its stones make 0", [](SaveRecord& r) { r.winside[0][0] = 3; });
  add("NineStonesMarkedOpen", "its stones make 3", [](SaveRecord& r) { r.winside[2][0] = 0; });
  add("LineMarkedOpen", "its stones make 1", [](SaveRecord& r) { r.stones(2, 2, "ooo xx. x.."); });
  add("WonByTheOtherPlayer", "its stones make 1", [](SaveRecord& r) { r.won(0, 1, 2, kTopRow); });
  add("LinesOfBothPlayers", "both players",
      [](SaveRecord& r) { r.stones(2, 2, "ooo xxx ...").won(2, 2, 1, kTopRow); });
  // Line marks.
  add("MarkInAnOpenGrid", "marks in a grid nobody won",
      [](SaveRecord& r) { r.blockColor[1][1][0][0] = 1; });
  add("MarksOffTheWinningLine", "no line its last stone", [](SaveRecord& r) {
    r.stones(0, 1, "ooo xx. ..x").won(0, 1, 0, kTopRow).won(0, 1, 1, kMiddleRow);
  });
  add("FourthMarkInAWonGrid", "no line its last stone",
      [](SaveRecord& r) { r.blockColor[0][1][2][2] = 1; });
  add("MarksInTheLosersNumber", "no line its last stone", [](SaveRecord& r) {
    for (int c = 0; c < 3; ++c) r.blockColor[0][1][0][c] = 2;
  });
  // The stone on the corner completed the column and the row: the column is the one marked. As
  // many stones of player 2 elsewhere, so that the marks alone are wrong.
  add("RowMarkedWhereTheColumnCame", "no line its last stone", [](SaveRecord& r) {
    r.stones(2, 2, "ooo o.. o..").won(2, 2, 1, kTopRow).stones(2, 1, "xx. x.x .x.");
  });
  // Two rows that share no cell: no single stone completed both.
  add("TwoSeparateLines", "no line its last stone", [](SaveRecord& r) {
    r.stones(2, 2, "ooo xx. ooo").won(2, 2, 1, kTopRow).stones(2, 1, "xx. xx. ...");
  });
  // The turn.
  add("OneStoneTooManyForPlayer1", "do not fit player 1 moving first",
      [](SaveRecord& r) { r.stones(2, 2, "o.. ... ..."); });
  add("WrongPlayerToMove", "the other player to move", [](SaveRecord& r) { r.side = 1; });
  add("BoundToAFinishedGrid", "finished grid", [](SaveRecord& r) { r.cursor(0, 1, 1, 1); });
  add("BoundWhereNoStoneSentTheTurn", "names the grid the turn is bound to",
      [](SaveRecord& r) { r.cursor(2, 2, 1, 1); });
  cases.push_back(
      impossible("BigBoardAlreadyWon",
                 SaveRecord{}.grids("111 ... ...").turn(2, true).cursor(1, 1, 1, 1).balanced(),
                 "won the big board"));
  cases.push_back(
      impossible("NoOpenGridLeft",
                 SaveRecord{}.grids("333 333 333").turn(2, false).cursor(1, 1, 1, 1).balanced(),
                 "finished grid"));
  cases.push_back(
      impossible("PlayerTwoOpensTheGame", SaveRecord{}.turn(2, false), "the other player to move"));
  cases.push_back(
      impossible("NewGameBoundToAGrid", SaveRecord{}.turn(1, true), "a new game bound"));
  cases.push_back(
      impossible("FreeChoiceThatNoFinishedGridGave",
                 SaveRecord{}.stones(1, 1, "o.. ... ...").turn(2, false).cursor(0, 0, 1, 1),
                 "names a finished grid"));
  // Open grids (0, 0) and (1, 1) share no row or column: a turn starting in (0, 0) never gets to
  // (1, 1).
  cases.push_back(impossible("FreeCursorWhereNoTurnReaches",
                             SaveRecord{}
                                 .grids(".12 3.1 213")
                                 .turn(1, false)
                                 .cursor(0, 0, 1, 1)
                                 .balanced()
                                 .cursor(1, 1, 1, 1),
                             "cannot reach its grid"));
  // The damaged-but-accepted record of old: every grid count at 9 on an empty board.
  SaveRecord nines;
  for (auto& row : nines.stateNum) {
    for (int& count : row) count = 9;
  }
  cases.push_back(impossible("EveryCountNineOnAnEmptyBoard", nines, "wrong count"));
  return cases;
}

INSTANTIATE_TEST_SUITE_P(ImpossibleRecords, DamagedSaveTest,
                         ::testing::ValuesIn(impossibleRecords()),
                         [](const auto& info) { return std::string(info.param.name); });

// The base of the impossible records is a position a game reaches, and loads.
TEST(ImpossibleRecords, StartFromAReachablePosition) {
  EXPECT_EQ(unreachable(underWay()), "");
  GameHarness game;
  loadFixture(game, underWay());
  game.keys().then("q");
  ASSERT_TRUE(game.run());
  EXPECT_EQ(screenMismatch(underWay(), game.screen()), "") << game.screenText();
}

}  // namespace
}  // namespace quelmora::testing
