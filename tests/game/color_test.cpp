// Text colours: the attribute a Color puts into force, and how two combine.
#include "color.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

#include "console_device.h"
#include "screen_text.h"

namespace {

using termconsole::Console;

TEST(ColorTest, WritingAColourSetsTheAttributeAndNoCharacters) {
  auto& model = Console::instance().model();
  model.reset();
  std::cout << GREEN << "\xA1\xF0" << WHITE;
  EXPECT_EQ(model.cell(0, 0).attribute, GREEN.c);
  EXPECT_EQ(model.cell(1, 0).attribute, GREEN.c);
  EXPECT_EQ(termconsole::cellsText(model, 0, 0, 2), "○");
  EXPECT_EQ(model.writePosition().x, 2);
  EXPECT_EQ(model.attribute(), WHITE.c);
}

// A colour acts on the console whichever stream it is written to, and never on the stream: text
// around it reaches that stream alone, and the console shows none of it.
TEST(ColorTest, ColourWrittenToAnotherStreamSetsTheConsoleAttributeAndNothingElse) {
  auto& model = Console::instance().model();
  model.reset();
  std::ostringstream file;
  file << "a" << RED << "b";
  EXPECT_EQ(model.attribute(), RED.c);
  file << BBLUE << "c";
  EXPECT_EQ(model.attribute(), BBLUE.c);
  EXPECT_EQ(file.str(), "abc");
  EXPECT_EQ(model.writePosition().x, 0);
  EXPECT_EQ(model.writePosition().y, 0);
  EXPECT_EQ(termconsole::cellsText(model, 0, 0, 3), "   ");
}

struct SumCase {
  Color left, right;
  std::uint16_t shown;  // the attribute of text written after the sum
};

class ColorSumTest : public ::testing::TestWithParam<SumCase> {};

// A sum puts both attributes into force at once: the cursor's highlight is white text on the
// player's background (white on green 175, white on red 207), and overlapping bits simply join.
TEST_P(ColorSumTest, PutsBothAttributesIntoForce) {
  auto& model = Console::instance().model();
  model.reset();
  std::cout << GetParam().left + GetParam().right << "\xA1\xF0" << WHITE;
  EXPECT_EQ(model.cell(0, 0).attribute, GetParam().shown);
  EXPECT_EQ(model.cell(1, 0).attribute, GetParam().shown);
  EXPECT_EQ((GetParam().right + GetParam().left).c, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Sums, ColorSumTest,
                         ::testing::Values(SumCase{BGREEN, WHITE, 175}, SumCase{BRED, WHITE, 207},
                                           SumCase{GREEN, RED, 14}));

}  // namespace
