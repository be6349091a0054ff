// The in-memory console: how written bytes land in cells.
#include "screen_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "screen_text.h"

namespace termconsole {
namespace {

// "○" and "×" in GBK.
constexpr char kCircle[] = "\xA1\xF0";
constexpr char kCross[] = "\xA1\xC1";

// Each test gets a fresh model, 47 columns by 30 rows, with the write position at 0,0; the column
// and row numbers in the tests below depend on that size.
class ScreenModelTest : public ::testing::Test {
 protected:
  void write(const std::string& bytes) { model.write(bytes.data(), bytes.size()); }
  std::string row(int y) { return rowText(model, y); }
  Position at() { return model.writePosition(); }

  ScreenModel model;
};

// The trail cell carries the whole two-byte code and the attribute too, so either half can be
// looked at without its neighbour.
TEST_F(ScreenModelTest, DoubleByteCharacterFillsTwoCells) {
  model.setAttribute(10);
  write(kCircle);
  EXPECT_EQ(model.cell(0, 0).kind, CellKind::Lead);
  EXPECT_EQ(model.cell(1, 0).kind, CellKind::Trail);
  EXPECT_EQ(model.cell(1, 0).code, 0xA1F0);
  EXPECT_EQ(model.cell(1, 0).attribute, 10);
  EXPECT_EQ(at().x, 2);
  EXPECT_EQ(cellsText(model, 0, 0, 2), "○");
}

// A lone lead byte is held back and the position stays at 0 until its partner arrives in the next
// write. Then the pair takes two cells and the x one, which ends at column 3.
TEST_F(ScreenModelTest, PairSplitAcrossWritesLandsWhole) {
  write("\xA1");
  EXPECT_EQ(at().x, 0);
  write("\xF0x");
  EXPECT_EQ(cellsText(model, 0, 0, 3), "○x");
  EXPECT_EQ(at().x, 3);
}

// A line feed cannot be a trail byte, so the held lead byte is put down as a single cell, shown as
// U+FFFD, and the line feed still does its work.
TEST_F(ScreenModelTest, LeadByteWithoutTrailStandsAlone) {
  write("\xA1\n");
  EXPECT_EQ(model.cell(0, 0).kind, CellKind::Single);
  EXPECT_EQ(cellsText(model, 0, 0, 1), "\uFFFD");
  EXPECT_EQ(at().y, 1);
}

struct ControlCase {
  const char* name;
  int startX;
  const char* bytes;
  int endX;
  int endY;
};

void PrintTo(const ControlCase& c, std::ostream* out) {
  *out << c.name;
}

class ControlCharacterTest : public ScreenModelTest,
                             public ::testing::WithParamInterface<ControlCase> {};

// Starts on row 3, so an end on row 4 shows a wrap or line feed and an end on row 3 shows that the
// row was kept.
TEST_P(ControlCharacterTest, MovesTheWritePosition) {
  const ControlCase& c = GetParam();
  model.setWritePosition(c.startX, 3);
  write(c.bytes);
  EXPECT_EQ(at().x, c.endX);
  EXPECT_EQ(at().y, c.endY);
}

// Tab stops are multiples of 8: from column 41 the next would be 48, past the last column 46, so
// the position goes to the next row's start. A pair at column 46 does not fit and lands in columns
// 0 and 1 of the next row, ending at 2; one at 45 fills 45 and 46 and wraps at once.
INSTANTIATE_TEST_SUITE_P(
    Rules, ControlCharacterTest,
    ::testing::Values(ControlCase{"BackspaceStepsBack", 5, "\b", 4, 3},
                      ControlCase{"BackspaceStopsAtColumnZero", 0, "\b\b", 0, 3},
                      ControlCase{"TwoBackspacesStepOverAGlyph", 6, "\xA1\xF0\b\b", 6, 3},
                      ControlCase{"TabToNextMultipleOfEight", 8, "\t", 16, 3},
                      ControlCase{"TabFromMidStop", 3, "\t", 8, 3},
                      ControlCase{"TabPastLastStopWraps", 41, "\t", 0, 4},
                      ControlCase{"CarriageReturnToColumnZero", 20, "\r", 0, 3},
                      ControlCase{"LineFeedToNextRowStart", 20, "\n", 0, 4},
                      ControlCase{"LastColumnWrapsAtOnce", 46, "x", 0, 4},
                      ControlCase{"PairAtLastColumnWraps", 46, "\xA1\xF0", 2, 4},
                      ControlCase{"PairEndingAtLastColumnWraps", 45, "\xA1\xF0", 0, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// The tab goes from column 1 to 8 and overwrites columns 1 to 7 with blanks; i and j at 8 and 9
// stay.
TEST_F(ScreenModelTest, TabFillsTheGapWithBlanksInTheAttributeInForce) {
  write("abcdefghij");
  model.setWritePosition(1, 0);
  model.setAttribute(15);
  write("\t");
  EXPECT_EQ(row(0).substr(0, 10), "a       ij");
  EXPECT_EQ(model.cell(7, 0).attribute, 15);
}

// Column 46 has room for only one half, so it becomes a blank and both halves go to the next row:
// a pair is not split over two rows.
TEST_F(ScreenModelTest, PairThatDoesNotFitPadsTheLastColumn) {
  model.setWritePosition(46, 0);
  write("\xA1\xF0");
  EXPECT_EQ(model.cell(46, 0).code, ' ');
  EXPECT_EQ(cellsText(model, 0, 1, 2), "○");
}

// The line feed on row 29, the last, moves everything up one row: the top row is lost, bottom ends
// up on row 28, and the position stays on row 29.
TEST_F(ScreenModelTest, WritingBelowTheLastRowScrollsUp) {
  write("top");
  model.setWritePosition(0, 29);
  write("bottom\nnext");
  EXPECT_EQ(row(0).substr(0, 3), "   ");
  EXPECT_EQ(row(28).substr(0, 6), "bottom");
  EXPECT_EQ(row(29).substr(0, 4), "next");
  EXPECT_EQ(at().y, 29);
}

// Filling the last cell wraps at once, and with no row below that means a scroll, so z is found on
// row 28 without a further byte written.
TEST_F(ScreenModelTest, WritingTheLastCellOfTheScreenScrolls) {
  model.setWritePosition(0, 0);
  write("first");
  model.setWritePosition(46, 29);
  write("z");
  EXPECT_EQ(row(28).back(), 'z');
  EXPECT_EQ(at().x, 0);
  EXPECT_EQ(at().y, 29);
  EXPECT_NE(row(0).substr(0, 5), "first");
}

struct HalfOverwriteCase {
  const char* name;
  int x;              // where the overwrite starts, the pair stands at columns 4 and 5
  const char* bytes;  // what is written there
  const char* after;  // columns 2 to 7 afterwards
};

void PrintTo(const HalfOverwriteCase& c, std::ostream* out) {
  *out << c.name;
}

class HalfOverwriteTest : public ScreenModelTest,
                          public ::testing::WithParamInterface<HalfOverwriteCase> {};

// Before the overwrite, columns 2 to 7 hold a, b, the pair's two halves, c and d. The loop then
// checks that no half is left without its partner, which the text alone might not show.
TEST_P(HalfOverwriteTest, BlanksTheOtherHalf) {
  const HalfOverwriteCase& c = GetParam();
  model.setWritePosition(2, 0);
  write(std::string("ab") + kCircle + "cd");
  model.setWritePosition(c.x, 0);
  write(c.bytes);
  EXPECT_EQ(cellsText(model, 2, 0, 6), c.after);
  for (int x = 2; x < 8; ++x) {
    const Cell& cell = model.cell(x, 0);
    if (cell.kind == CellKind::Lead) {
      EXPECT_EQ(model.cell(x + 1, 0).kind, CellKind::Trail);
    }
    if (cell.kind == CellKind::Trail) {
      EXPECT_EQ(model.cell(x - 1, 0).kind, CellKind::Lead);
    }
  }
}

// The shifted pairs replace one half and a neighbour: at column 5 the cross takes columns 5 and 6,
// so c goes and column 4 turns blank; at column 3 it takes 3 and 4, so b goes and column 5 turns
// blank.
INSTANTIATE_TEST_SUITE_P(Rules, HalfOverwriteTest,
                         ::testing::Values(HalfOverwriteCase{"FirstHalf", 4, "x", "abx cd"},
                                           HalfOverwriteCase{"SecondHalf", 5, "x", "ab xcd"},
                                           HalfOverwriteCase{"ShiftedPairRight", 5, kCross,
                                                             "ab ×d"},
                                           HalfOverwriteCase{"ShiftedPairLeft", 3, kCross, "a× cd"},
                                           HalfOverwriteCase{"SamePlace", 4, kCross, "ab×cd"}),
                         [](const auto& info) { return std::string(info.param.name); });

// 47 and 30 are one past the last column and row. A refused call leaves the position at 10,10, and
// the last cell, 46,29, is still accepted.
TEST_F(ScreenModelTest, PositionOutsideTheBufferIsIgnored) {
  model.setWritePosition(10, 10);
  EXPECT_FALSE(model.setWritePosition(47, 0));
  EXPECT_FALSE(model.setWritePosition(0, 30));
  EXPECT_FALSE(model.setWritePosition(-1, 0));
  EXPECT_EQ(at().x, 10);
  EXPECT_EQ(at().y, 10);
  EXPECT_TRUE(model.setWritePosition(46, 29));
}

TEST_F(ScreenModelTest, ClearBlanksInTheAttributeInForceAndGoesHome) {
  write("menu");
  model.setAttribute(15);
  model.clear();
  EXPECT_EQ(row(0).substr(0, 4), "    ");
  EXPECT_EQ(model.cell(3, 0).attribute, 15);
  EXPECT_EQ(at().x, 0);
  EXPECT_EQ(at().y, 0);
}

// A refused size changes nothing: the model still has 120 columns after both bad calls.
TEST_F(ScreenModelTest, BufferSizeChangesKeepTheOverlapAndRefuseTheImpossible) {
  write("keep");
  EXPECT_TRUE(model.setBufferSize(120, 25));
  EXPECT_EQ(model.columns(), 120);
  EXPECT_EQ(model.rows(), 25);
  EXPECT_EQ(row(0).substr(0, 4), "keep");
  EXPECT_FALSE(model.setBufferSize(0, 10));
  EXPECT_FALSE(model.setBufferSize(ScreenModel::kMaxColumns + 1, 10));
  EXPECT_EQ(model.columns(), 120);
}

// The circle stands in columns 9 and 10, and a width of 10 keeps only columns 0 to 9. The lead
// half left at the edge must become a plain blank.
TEST_F(ScreenModelTest, ShrinkingCutsAPairAtTheNewEdge) {
  model.setWritePosition(9, 0);
  write(kCircle);
  ASSERT_TRUE(model.setBufferSize(10, 30));
  EXPECT_EQ(model.cell(9, 0).kind, CellKind::Single);
  EXPECT_EQ(model.cell(9, 0).code, ' ');
}

// The capacity does not count the terminating zero, so a title 20 bytes too long keeps exactly
// kMaxTitleBytes characters.
TEST_F(ScreenModelTest, TitleIsCutToItsCapacity) {
  std::string longTitle(ScreenModel::kMaxTitleBytes + 20, 'q');
  model.setTitle(longTitle.c_str());
  EXPECT_EQ(std::strlen(model.title()), ScreenModel::kMaxTitleBytes);
}

}  // namespace
}  // namespace termconsole
