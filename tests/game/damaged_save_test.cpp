// Damaged save files: a file that ends early, holds something other than a decimal number where
// one is due, or a value outside the ranges of the format is refused at the start menu. The menu
// comes back and a new game starts clean; the file is left as it was.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "play_helpers.h"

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
};

void PrintTo(const DamagedCase& c, std::ostream* out) {
  *out << c.name;
}

class DamagedSaveTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedSaveTest, IsRefused) {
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
        DamagedCase{"BeyondEveryIntegerType", withValue(7, "99999999999999999999999")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelmora::testing
