// Pane captures parsed into cells: characters, wide characters, colours and attributes.
#include "pane_capture.h"

#include <gtest/gtest.h>

namespace quelmora::terminal_testing {
namespace {

TEST(PaneCaptureTest, ColoursFollowTheEscapeSequences) {
  // 97 is a bright foreground, index 15, and 40 a basic background, index 0. The blank before C is
  // already drawn after 39 and 49, so column 2 has the default colours.
  const PaneGrid grid = parseCapture("\033[97m\033[40mAB\033[39m\033[49m C\n", 5, 1);
  EXPECT_EQ(grid.text(0, 0, 4), "AB C");
  EXPECT_EQ(grid.cell(0, 0).foreground, 15);
  EXPECT_EQ(grid.cell(1, 0).background, 0);
  EXPECT_EQ(grid.cell(2, 0).foreground, kDefaultColour);
  EXPECT_EQ(grid.cell(3, 0).background, kDefaultColour);
}

TEST(PaneCaptureTest, ExtendedColoursBoldAndReset) {
  // Bold and both forms of extended colour share one sequence, so the background comes out right
  // only if parsing resumes exactly after the 200. 102 gives 102 - 100 + 8 = 10.
  const PaneGrid grid = parseCapture("\033[1;38;5;200;48;2;1;2;3mZ\033[0mY\033[102mX", 3, 1);
  EXPECT_TRUE(grid.cell(0, 0).bold);
  EXPECT_EQ(grid.cell(0, 0).foreground, 200);
  EXPECT_EQ(grid.cell(0, 0).background, kRgbFlag | 0x010203);
  EXPECT_FALSE(grid.cell(1, 0).bold);
  EXPECT_EQ(grid.cell(1, 0).foreground, kDefaultColour);
  EXPECT_EQ(grid.cell(2, 0).background, 10);
}

TEST(PaneCaptureTest, UnderlineAndReverseVideoOnAndOff) {
  // B is still bold because 24 and 7 leave bold alone. The last sequence has no parameters and
  // must clear both the bold from the start and the underline set for D.
  const PaneGrid grid = parseCapture("\033[1;4mA\033[24;7mB\033[27mC\033[4mD\033[mE", 5, 1);
  EXPECT_TRUE(grid.cell(0, 0).underline);
  EXPECT_FALSE(grid.cell(0, 0).reverse);
  EXPECT_FALSE(grid.cell(1, 0).underline);
  EXPECT_TRUE(grid.cell(1, 0).reverse);
  EXPECT_TRUE(grid.cell(1, 0).bold);
  EXPECT_FALSE(grid.cell(2, 0).reverse);
  EXPECT_TRUE(grid.cell(3, 0).underline);
  EXPECT_FALSE(grid.cell(4, 0).underline || grid.cell(4, 0).bold);
}

TEST(PaneCaptureTest, WideCharacterTakesTwoCells) {
  // U+3000 fills columns 0 and 1, which puts x in column 2. The frame corner is one column wide,
  // so y follows in column 1.
  const PaneGrid grid = parseCapture("\u3000x\n\u250Cy", 4, 2);
  EXPECT_EQ(grid.cell(0, 0).text, "\u3000");
  EXPECT_TRUE(grid.cell(1, 0).wideContinuation);
  EXPECT_EQ(grid.cell(2, 0).text, "x");
  EXPECT_EQ(grid.rowText(1), "\u250Cy");
  EXPECT_EQ(grid.cell(1, 1).text, "y");
}

TEST(PaneCaptureTest, PositionsOutsideThePaneAreBlank) {
  // One position is too far right, the other too far down; both must give the blank cell instead
  // of reading outside the grid.
  const PaneGrid grid = parseCapture("ab", 2, 1);
  EXPECT_EQ(grid.cell(5, 0).text, " ");
  EXPECT_EQ(grid.cell(0, 3).background, kDefaultColour);
}

}  // namespace
}  // namespace quelmora::terminal_testing
