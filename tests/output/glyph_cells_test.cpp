// What the terminal draws for each console character so that it takes exactly two columns.
#include "glyph_cells.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace termconsole {
namespace {

constexpr wchar_t kWide = GlyphCells::kWide;

struct GlyphCase {
  const char* name;
  char32_t character;
  int width;
  GlyphCells expected;
  int lineWidth = 1;  // the width of "─" on the same terminal
};

void PrintTo(const GlyphCase& glyph, std::ostream* out) {
  *out << glyph.name;
}

class DoubleByteGlyphTest : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(DoubleByteGlyphTest, FillsExactlyTwoColumns) {
  const GlyphCase& glyph = GetParam();
  const GlyphCells cells = doubleByteGlyph(glyph.character, glyph.width, glyph.lineWidth);
  EXPECT_EQ(cells.first, glyph.expected.first);
  EXPECT_EQ(cells.second, glyph.expected.second);
}

INSTANTIATE_TEST_SUITE_P(
    Glyphs, DoubleByteGlyphTest,
    ::testing::Values(
        // Left ends and joints of a frame line carry the line on into their second column.
        GlyphCase{"TopLeft", U'\u250C', 1, {L'\u250C', L'\u2500'}},
        GlyphCase{"TopJoint", U'\u252C', 1, {L'\u252C', L'\u2500'}},
        GlyphCase{"LeftJoint", U'\u251C', 1, {L'\u251C', L'\u2500'}},
        GlyphCase{"Cross", U'\u253C', 1, {L'\u253C', L'\u2500'}},
        GlyphCase{"BottomLeft", U'\u2514', 1, {L'\u2514', L'\u2500'}},
        GlyphCase{"BottomJoint", U'\u2534', 1, {L'\u2534', L'\u2500'}},
        GlyphCase{"Horizontal", U'\u2500', 1, {L'\u2500', L'\u2500'}},
        // Right ends, vertical lines and stones are followed by a blank.
        GlyphCase{"TopRight", U'\u2510', 1, {L'\u2510', L' '}},
        GlyphCase{"RightJoint", U'\u2524', 1, {L'\u2524', L' '}},
        GlyphCase{"BottomRight", U'\u2518', 1, {L'\u2518', L' '}},
        GlyphCase{"Vertical", U'\u2502', 1, {L'\u2502', L' '}},
        GlyphCase{"Circle", U'\u25CB', 1, {L'\u25CB', L' '}},
        GlyphCase{"Multiplication", U'\u00D7', 1, {L'\u00D7', L' '}},
        // A character the terminal shows two columns wide takes both alone.
        GlyphCase{"IdeographicSpace", U'\u3000', 2, {L'\u3000', kWide}},
        GlyphCase{"ChineseCharacter", U'\u4E2D', 2, {L'\u4E2D', kWide}},
        GlyphCase{"WideFrameGlyph", U'\u250C', 2, {L'\u250C', kWide}},
        // A character the terminal cannot show still takes its two columns.
        GlyphCase{"Unprintable", U'\uFFFD', -1, {L'?', L' '}},
        GlyphCase{"ZeroWidth", U'\u0301', 0, {L'?', L' '}},
        // A line the terminal draws 2 wide cannot fill the second column of a narrow joint.
        GlyphCase{"TopLeftBesideWideLine", U'\u250C', 1, {L'\u250C', L' '}, 2}),
    [](const ::testing::TestParamInfo<GlyphCase>& info) { return info.param.name; });

// The top frame line of a small grid, seven glyphs, stays one unbroken line of 14 columns.
TEST(GlyphCellsTest, NarrowFrameLineStaysUnbrokenAndFourteenColumnsWide) {
  const char32_t topLine[] = {U'\u250C', U'\u2500', U'\u252C', U'\u2500',
                              U'\u252C', U'\u2500', U'\u2510'};
  std::wstring drawn;
  for (char32_t glyph : topLine) {
    const GlyphCells cells = doubleByteGlyph(glyph, 1);
    drawn += cells.first;
    drawn += cells.second;
  }
  EXPECT_EQ(drawn,
            L"\u250C\u2500\u2500\u2500\u252C\u2500\u2500\u2500\u252C\u2500\u2500\u2500"
            L"\u2510 ");
}

struct SingleByteCase {
  std::uint16_t byte;
  wchar_t expected;
};

class SingleByteGlyphTest : public ::testing::TestWithParam<SingleByteCase> {};

TEST_P(SingleByteGlyphTest, ShowsPrintableAsciiAndQuestionMarkForTheRest) {
  EXPECT_EQ(singleByteGlyph(GetParam().byte), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Bytes, SingleByteGlyphTest,
                         ::testing::Values(SingleByteCase{'A', L'A'}, SingleByteCase{' ', L' '},
                                           SingleByteCase{'~', L'~'}, SingleByteCase{0x1B, L'?'},
                                           SingleByteCase{0x00, L'?'}, SingleByteCase{0x7F, L'?'},
                                           SingleByteCase{0xA1, L'?'},
                                           SingleByteCase{0xA1F0, L'?'}));

}  // namespace
}  // namespace termconsole
