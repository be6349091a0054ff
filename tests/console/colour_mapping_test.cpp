// Console attributes shown in the nearest terminal colours, on terminals with 16, 8 and no colours.
#include "colour_mapping.h"

#include <gtest/gtest.h>

#include <ostream>

namespace termconsole {
namespace {

constexpr int kDefault = TerminalColours::kDefault;
// Curses colour numbers.
constexpr int kBlack = 0, kRed = 1, kGreen = 2, kBlue = 4, kWhite = 7;
// Added to a curses colour number to get its bright variant: 8 + 7 = 15 is bright white.
constexpr int kBright = 8;

// The attributes the game draws with.
constexpr std::uint16_t kStart = 7, kPlain = 15, kGreenLine = 10, kRedLine = 12;
// The low four bits are the foreground, the next four the background. 175 is 0xAF: bright white
// (15) on bright green (10). 207 is 0xCF: the same foreground on bright red (12).
constexpr std::uint16_t kPlayerOneCursor = 175, kPlayerTwoCursor = 207;

struct ColourCase {
  const char* name;
  std::uint16_t attribute;
  int colourCount;
  TerminalColours expected;
};

// GoogleTest finds this overload by argument type and prints the case's name in messages instead
// of the raw bytes of the struct.
void PrintTo(const ColourCase& colour, std::ostream* out) {
  *out << colour.name;
}

class TerminalColoursTest : public ::testing::TestWithParam<ColourCase> {};

// EXPECT rather than ASSERT, so one wrong field does not hide the other three.
TEST_P(TerminalColoursTest, PicksTheNearestColours) {
  const ColourCase& colour = GetParam();
  const TerminalColours got = terminalColours(colour.attribute, colour.colourCount);
  EXPECT_EQ(got.foreground, colour.expected.foreground);
  EXPECT_EQ(got.background, colour.expected.background);
  EXPECT_EQ(got.bold, colour.expected.bold);
  EXPECT_EQ(got.reverse, colour.expected.reverse);
}

// The console has blue in bit 1 and red in bit 4, curses the other way round: 0x41 is blue on red
// and must give foreground 4, background 1. With 8 colours a bright foreground turns into bold and
// a bright background loses its brightness, so 175 becomes bold white on green. With no colours
// the cursor's background can only be shown by reverse. Attribute 7 gives the terminal's own
// colours at each colour count tested.
INSTANTIATE_TEST_SUITE_P(
    Attributes, TerminalColoursTest,
    ::testing::Values(
        ColourCase{"StartIsDefault16", kStart, 16, {kDefault, kDefault, false, false}},
        ColourCase{"Plain16", kPlain, 16, {kBright + kWhite, kBlack, false, false}},
        ColourCase{"GreenLine16", kGreenLine, 16, {kBright + kGreen, kBlack, false, false}},
        ColourCase{"RedLine16", kRedLine, 16, {kBright + kRed, kBlack, false, false}},
        ColourCase{"PlayerOne16",
                   kPlayerOneCursor,
                   16,
                   {kBright + kWhite, kBright + kGreen, false, false}},
        ColourCase{
            "PlayerTwo16", kPlayerTwoCursor, 16, {kBright + kWhite, kBright + kRed, false, false}},
        ColourCase{"BlueOnRedBitsSwapped256", 0x41, 256, {kBlue, kRed, false, false}},
        ColourCase{"StartIsDefault8", kStart, 8, {kDefault, kDefault, false, false}},
        ColourCase{"PlainIsBoldDefault8", kPlain, 8, {kDefault, kDefault, true, false}},
        ColourCase{"GreenLine8", kGreenLine, 8, {kGreen, kBlack, true, false}},
        ColourCase{"RedLine8", kRedLine, 8, {kRed, kBlack, true, false}},
        ColourCase{"PlayerOne8", kPlayerOneCursor, 8, {kWhite, kGreen, true, false}},
        ColourCase{"PlayerTwo8", kPlayerTwoCursor, 8, {kWhite, kRed, true, false}},
        ColourCase{"PlayerOneMonochrome", kPlayerOneCursor, 0, {kDefault, kDefault, true, true}},
        ColourCase{"PlainMonochrome", kPlain, 0, {kDefault, kDefault, true, false}},
        ColourCase{"StartMonochrome", kStart, 0, {kDefault, kDefault, false, false}}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return info.param.name; });

// pairLimit counts pair 0 as well, so a limit of 64 leaves the numbers 1 to 63 for pairs with
// colours of their own.
struct TerminalKind {
  const char* name;
  int colourCount;
  int pairLimit;
};

void PrintTo(const TerminalKind& kind, std::ostream* out) {
  *out << kind.name;
}

class AttributeStylesTest : public ::testing::TestWithParam<TerminalKind> {};

// Goes through the whole attribute range, so an attribute that lost its colours because the pairs
// ran out would show up here.
TEST_P(AttributeStylesTest, EveryAttributeGetsItsColoursWithinThePairLimit) {
  const TerminalKind& kind = GetParam();
  const AttributeStyles styles(kind.colourCount, kind.pairLimit);
  // Strictly less, because pair 0 takes one of the numbers below the limit and is not in the
  // count.
  EXPECT_LT(styles.pairCount(), kind.pairLimit);
  for (int attribute = 0; attribute < AttributeStyles::kAttributes; ++attribute) {
    SCOPED_TRACE(attribute);
    const auto value = static_cast<std::uint16_t>(attribute);
    const TerminalColours wanted = terminalColours(value, kind.colourCount);
    const AttributeStyles::Style& style = styles.style(value);
    EXPECT_EQ(style.bold, wanted.bold);
    // Pair 0 stands for the terminal's default colours, so an attribute may use it only when it
    // wants the default for both foreground and background.
    if (style.pair == 0) {
      EXPECT_EQ(wanted.foreground, kDefault);
      EXPECT_EQ(wanted.background, kDefault);
    } else {
      EXPECT_EQ(styles.pairColours(style.pair).foreground, wanted.foreground);
      EXPECT_EQ(styles.pairColours(style.pair).background, wanted.background);
    }
  }
}

TEST_P(AttributeStylesTest, PlayersCursorsAndLinesLookDifferent) {
  const TerminalKind& kind = GetParam();
  const AttributeStyles styles(kind.colourCount, kind.pairLimit);
  // kStart is left out: with 8 colours it and kPlain both want the default colours and differ only
  // in bold, which a comparison of pair numbers cannot see.
  const std::uint16_t distinct[] = {kPlain, kGreenLine, kRedLine, kPlayerOneCursor,
                                    kPlayerTwoCursor};
  for (std::uint16_t a : distinct) {
    for (std::uint16_t b : distinct) {
      if (a == b) continue;
      EXPECT_NE(styles.style(a).pair, styles.style(b).pair) << a << " and " << b;
    }
  }
}

// No monochrome terminal here: without colours, plain text and the first player's cursor both want
// the default colours and differ by reverse, not by pair.
INSTANTIATE_TEST_SUITE_P(Terminals, AttributeStylesTest,
                         ::testing::Values(TerminalKind{"Xterm256", 256, 65536},
                                           TerminalKind{"Xterm16", 16, 256},
                                           TerminalKind{"Screen8", 8, 64}),
                         [](const ::testing::TestParamInfo<TerminalKind>& info) {
                           return info.param.name;
                         });

// With a limit of 2 only pair 1 can be given out, and it goes to another attribute. The cursor is
// left with pair 0 and must stand out by bold and reverse, while ordinary text must not be
// reversed.
TEST(AttributeStylesFallbackTest, WithoutPairsLeftHighlightsStillStandOut) {
  const AttributeStyles styles(16, 2);  // room for a single pair
  ASSERT_EQ(styles.pairCount(), 1);
  const AttributeStyles::Style& cursor = styles.style(kPlayerTwoCursor);
  // Stops here if the cursor did get a pair, since the checks below are about the fallback look.
  ASSERT_EQ(cursor.pair, 0);
  EXPECT_TRUE(cursor.bold);
  EXPECT_TRUE(cursor.reverse);
  EXPECT_FALSE(styles.style(kStart).reverse);
}

// A blank shows only its background: it is drawn in the style of the cell before it when that
// shows the same background, else in its own; a blank in the default colours after a coloured
// cell takes a pair of its own with the default colours, which the library leaves more cheaply.
enum class BlankDrawnIn { Before, Own, DefaultColoursPair };

// blank is the attribute of the blank cell itself, before that of the cell drawn just ahead of it.
struct BlankCase {
  const char* name;
  int colourCount;
  int pairLimit;
  std::uint16_t blank;
  std::uint16_t before;
  BlankDrawnIn expected;
};

void PrintTo(const BlankCase& blank, std::ostream* out) {
  *out << blank.name;
}

class BlankStyleTest : public ::testing::TestWithParam<BlankCase> {};

// Plain text with 16 colours has a black background, not the default one, so a default blank after
// it moves to the pair with default colours, or keeps its own style when the limit of 256 leaves
// no such pair. With 8 colours plain text is bold on the default background, so the blank can stay
// in the style before it.
TEST_P(BlankStyleTest, KeepsTheBackgroundAndSavesColourChanges) {
  const BlankCase& blank = GetParam();
  const AttributeStyles styles(blank.colourCount, blank.pairLimit);
  const AttributeStyles::Style before = styles.style(blank.before);
  const AttributeStyles::Style own = styles.style(blank.blank);
  const AttributeStyles::Style drawn = styles.blankStyle(blank.blank, before);
  // Holds for each outcome: whatever saves a colour change must not alter the background that the
  // blank shows.
  EXPECT_TRUE(styles.sameBackground(drawn, own) || drawn == own);
  switch (blank.expected) {
    case BlankDrawnIn::Before:
      EXPECT_EQ(drawn, before);
      break;
    case BlankDrawnIn::Own:
      EXPECT_EQ(drawn, own);
      break;
    case BlankDrawnIn::DefaultColoursPair:
      // Pair 0 has the default colours too, so only a number other than 0 shows that the separate
      // pair was chosen.
      EXPECT_NE(drawn.pair, 0);
      EXPECT_TRUE(styles.sameLook(drawn, own));
      EXPECT_EQ(styles.pairColours(drawn.pair).foreground, kDefault);
      break;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Blanks, BlankStyleTest,
    ::testing::Values(
        BlankCase{"DefaultAfterPlain16", 16, 65536, kStart, kPlain, BlankDrawnIn::DefaultColoursPair},
        BlankCase{"DefaultAfterDefault16", 16, 65536, kStart, kStart, BlankDrawnIn::Before},
        BlankCase{"PlainAfterPlain16", 16, 65536, kPlain, kPlain, BlankDrawnIn::Before},
        BlankCase{"PlainAfterGreenLine16", 16, 65536, kPlain, kGreenLine, BlankDrawnIn::Before},
        BlankCase{"CursorAfterPlain16", 16, 65536, kPlayerOneCursor, kPlain, BlankDrawnIn::Own},
        BlankCase{"DefaultAfterPlainNoPairLeft16", 16, 256, kStart, kPlain, BlankDrawnIn::Own},
        BlankCase{"DefaultAfterBoldPlain8", 8, 64, kStart, kPlain, BlankDrawnIn::Before},
        BlankCase{"CursorAfterPlainMonochrome", 0, 0, kPlayerOneCursor, kPlain, BlankDrawnIn::Own},
        BlankCase{"DefaultAfterCursorMonochrome", 0, 0, kStart, kPlayerOneCursor, BlankDrawnIn::Own}),
    [](const ::testing::TestParamInfo<BlankCase>& info) { return info.param.name; });
// clang-format on

}  // namespace
}  // namespace termconsole
