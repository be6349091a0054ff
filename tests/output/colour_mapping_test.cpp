// Console attributes shown on every colour model terminfo describes: palettes of 256, 88, 16 and 8
// colours, direct colour, and none; the models read from terminfo's numbers; the pairs and styles
// given out at start-up, and the style a blank borrows.
#include "colour_mapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "colour_model.h"

namespace termconsole {
namespace {

constexpr int kDefault = TerminalColours::kDefault;
constexpr std::uint16_t kUnderscore = kUnderscoreAttribute;
// Palette numbers.
constexpr int kBlack = 0, kRed = 1, kGreen = 2, kBlue = 4, kWhite = 7;
constexpr int kBright = 8;
// Direct colours: xterm's values for the console's colours.
constexpr int kRgbBlack = 0x000000, kRgbWhite = 0xFFFFFF, kRgbGreen = 0x00FF00, kRgbRed = 0xFF0000;
constexpr int kRgbGrey = 0xE5E5E5;
// xterm's dark blue, 0x0000EE, with one step of green: below 256 it would name a palette colour.
constexpr int kRgbDarkBlue = 0x0001EE;

// The attributes the game draws with.
constexpr std::uint16_t kStart = 7, kPlain = 15, kGreenLine = 10, kRedLine = 12;
constexpr std::uint16_t kPlayerOneCursor = 175, kPlayerTwoCursor = 207;

const ColourModel kNone = ColourModel::none();
const ColourModel kEight = ColourModel::palette(8);
const ColourModel kSixteen = ColourModel::palette(16);
const ColourModel kEightyEight = ColourModel::palette(88);
const ColourModel kTwoFiftySix = ColourModel::palette(256);
const ColourModel kDirect = ColourModel::direct(8, 8, 8);

struct ColourCase {
  const char* name;
  std::uint16_t attribute;
  ColourModel model;
  TerminalColours expected;
};

void PrintTo(const ColourCase& colour, std::ostream* out) {
  *out << colour.name;
}

class TerminalColoursTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(TerminalColoursTest, ShowsTheConsoleColoursAsTheModelNumbersThem) {
  const ColourCase& colour = GetParam();
  const TerminalColours got = terminalColours(colour.attribute, colour.model);
  EXPECT_EQ(got.foreground, colour.expected.foreground);
  EXPECT_EQ(got.background, colour.expected.background);
  EXPECT_EQ(got.bold, colour.expected.bold);
  EXPECT_EQ(got.reverse, colour.expected.reverse);
  EXPECT_EQ(got.underline, colour.expected.underline);
  EXPECT_EQ(got.blink, colour.expected.blink);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Attributes, TerminalColoursTest,
    ::testing::Values(
        // 256 colours (xterm-256color): the console's 16 are the palette's first 16.
        ColourCase{"Start256", kStart, kTwoFiftySix, {kDefault, kDefault, false, false, false, false}},
        ColourCase{"Plain256", kPlain, kTwoFiftySix, {kBright + kWhite, kBlack, false, false, false, false}},
        ColourCase{"GreenLine256", kGreenLine, kTwoFiftySix, {kBright + kGreen, kBlack, false, false, false, false}},
        ColourCase{"RedLine256", kRedLine, kTwoFiftySix, {kBright + kRed, kBlack, false, false, false, false}},
        ColourCase{"PlayerOne256", kPlayerOneCursor, kTwoFiftySix, {kBright + kWhite, kBright + kGreen, false, false, false, false}},
        ColourCase{"PlayerTwo256", kPlayerTwoCursor, kTwoFiftySix, {kBright + kWhite, kBright + kRed, false, false, false, false}},
        ColourCase{"BlueOnRedBitsSwapped256", 0x41, kTwoFiftySix, {kBlue, kRed, false, false, false, false}},
        // 88 and 16 colours (xterm-88color, xterm-16color): the same 16.
        ColourCase{"Plain88", kPlain, kEightyEight, {kBright + kWhite, kBlack, false, false, false, false}},
        ColourCase{"PlayerTwo88", kPlayerTwoCursor, kEightyEight, {kBright + kWhite, kBright + kRed, false, false, false, false}},
        ColourCase{"Start16", kStart, kSixteen, {kDefault, kDefault, false, false, false, false}},
        ColourCase{"Plain16", kPlain, kSixteen, {kBright + kWhite, kBlack, false, false, false, false}},
        ColourCase{"GreenLine16", kGreenLine, kSixteen, {kBright + kGreen, kBlack, false, false, false, false}},
        ColourCase{"PlayerOne16", kPlayerOneCursor, kSixteen, {kBright + kWhite, kBright + kGreen, false, false, false, false}},
        // 8 colours (xterm, screen): bright text bold, bright backgrounds in their normal shade.
        ColourCase{"Start8", kStart, kEight, {kDefault, kDefault, false, false, false, false}},
        ColourCase{"PlainIsBoldDefault8", kPlain, kEight, {kDefault, kDefault, true, false, false, false}},
        ColourCase{"GreenLine8", kGreenLine, kEight, {kGreen, kBlack, true, false, false, false}},
        ColourCase{"RedLine8", kRedLine, kEight, {kRed, kBlack, true, false, false, false}},
        ColourCase{"PlayerOne8", kPlayerOneCursor, kEight, {kWhite, kGreen, true, false, false, false}},
        ColourCase{"PlayerTwo8", kPlayerTwoCursor, kEight, {kWhite, kRed, true, false, false, false}},
        // Direct colour (xterm-direct): xterm's RGB values; black is 0, the palette's black.
        ColourCase{"StartDirect", kStart, kDirect, {kDefault, kDefault, false, false, false, false}},
        ColourCase{"PlainDirect", kPlain, kDirect, {kRgbWhite, kRgbBlack, false, false, false, false}},
        ColourCase{"GreenLineDirect", kGreenLine, kDirect, {kRgbGreen, kRgbBlack, false, false, false, false}},
        ColourCase{"RedLineDirect", kRedLine, kDirect, {kRgbRed, kRgbBlack, false, false, false, false}},
        ColourCase{"PlayerOneDirect", kPlayerOneCursor, kDirect, {kRgbWhite, kRgbGreen, false, false, false, false}},
        ColourCase{"PlayerTwoDirect", kPlayerTwoCursor, kDirect, {kRgbWhite, kRgbRed, false, false, false, false}},
        ColourCase{"BlackOnGreyDirect", 0x70, kDirect, {kRgbBlack, kRgbGrey, false, false, false, false}},
        ColourCase{"DarkBlueAbovePaletteDirect", 0x01, kDirect, {kRgbDarkBlue, kRgbBlack, false, false, false, false}},
        // No colours (vt100, xterm-mono): white bold, green bold and underlined, red underlined,
        // a coloured background reversed.
        ColourCase{"StartNone", kStart, kNone, {kDefault, kDefault, false, false, false, false}},
        ColourCase{"PlainNone", kPlain, kNone, {kDefault, kDefault, true, false, false, false}},
        ColourCase{"GreenLineNone", kGreenLine, kNone, {kDefault, kDefault, true, false, true, false}},
        ColourCase{"RedLineNone", kRedLine, kNone, {kDefault, kDefault, false, false, true, false}},
        ColourCase{"PlayerOneNone", kPlayerOneCursor, kNone, {kDefault, kDefault, true, true, false, false}},
        ColourCase{"PlayerTwoNone", kPlayerTwoCursor, kNone, {kDefault, kDefault, true, true, false, false}},
        // The underscore bit underlines; without colours, where coloured text is underlined
        // already, it blinks too.
        ColourCase{"UnderscoredPlain256", kPlain | kUnderscore, kTwoFiftySix, {kBright + kWhite, kBlack, false, false, true, false}},
        ColourCase{"UnderscoredRedLine8", kRedLine | kUnderscore, kEight, {kRed, kBlack, true, false, true, false}},
        ColourCase{"UnderscoredPlainDirect", kPlain | kUnderscore, kDirect, {kRgbWhite, kRgbBlack, false, false, true, false}},
        ColourCase{"UnderscoredPlainNone", kPlain | kUnderscore, kNone, {kDefault, kDefault, true, false, true, true}},
        ColourCase{"UnderscoredRedLineNone", kRedLine | kUnderscore, kNone, {kDefault, kDefault, false, false, true, true}}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return info.param.name; });
// clang-format on

struct ModelCase {
  const char* name;
  int colours;  // COLORS, 0 without colours
  bool rgbFlag;
  int rgbBits;  // -1: absent
  const char* rgbChannels;
  ColourModel expected;
};

void PrintTo(const ModelCase& model, std::ostream* out) {
  *out << model.name;
}

class ColourModelTest : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ColourModelTest, ReadsTheTerminfoDescription) {
  const ModelCase& c = GetParam();
  EXPECT_TRUE(ColourModel::fromTerminfo(c.colours, c.rgbFlag, c.rgbBits, c.rgbChannels) ==
              c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Entries, ColourModelTest,
    ::testing::Values(
        ModelCase{"Vt100", 0, false, -1, nullptr, ColourModel::none()},
        ModelCase{"Xterm", 8, false, -1, nullptr, ColourModel::palette(8)},
        ModelCase{"Xterm16", 16, false, -1, nullptr, ColourModel::palette(16)},
        ModelCase{"Xterm88", 88, false, -1, nullptr, ColourModel::palette(88)},
        ModelCase{"Xterm256", 256, false, -1, nullptr, ColourModel::palette(256)},
        ModelCase{"XtermDirectFlag", 0x1000000, true, -1, nullptr, ColourModel::direct(8, 8, 8)},
        ModelCase{"BitsPerChannel", 0x1000000, false, 8, nullptr, ColourModel::direct(8, 8, 8)},
        ModelCase{"ChannelsString", 0x10000, false, -1, "5/6/5", ColourModel::direct(5, 6, 5)},
        ModelCase{"FlagWithSixteenBitsRedFirst", 0x10000, true, -1, nullptr, ColourModel::direct(6, 6, 4)},
        ModelCase{"ChannelsStringUnreadable", 256, false, -1, "8/8", ColourModel::palette(256)}),
    [](const ::testing::TestParamInfo<ModelCase>& info) { return info.param.name; });
// clang-format on

TEST(DirectColourTest, NumbersFollowTheChannelBits) {
  const ColourModel highColour = ColourModel::direct(5, 6, 5);
  EXPECT_EQ(terminalColours(kPlain, highColour).foreground, 0xFFFF);
  EXPECT_EQ(terminalColours(kGreenLine, highColour).foreground, 0x07E0);
  EXPECT_EQ(terminalColours(kRedLine, highColour).foreground, 0xF800);
}

struct TerminalKind {
  const char* name;
  ColourModel model;
  int pairLimit;
};

void PrintTo(const TerminalKind& kind, std::ostream* out) {
  *out << kind.name;
}

class AttributeStylesTest : public ::testing::TestWithParam<TerminalKind> {};

TEST_P(AttributeStylesTest, EveryAttributeGetsItsLookWithinThePairLimit) {
  const TerminalKind& kind = GetParam();
  const AttributeStyles styles(kind.model, kind.pairLimit);
  EXPECT_LT(styles.pairCount(), std::max(kind.pairLimit, 1));
  for (int index = 0; index < AttributeStyles::kStyles; ++index) {
    const auto value = static_cast<std::uint16_t>(index % AttributeStyles::kAttributes |
                                                  (index >= 256 ? kUnderscore : 0));
    SCOPED_TRACE(value);
    const TerminalColours wanted = terminalColours(value, kind.model);
    const AttributeStyles::Style& style = styles.style(value);
    EXPECT_EQ(style.bold, wanted.bold);
    EXPECT_EQ(style.reverse, wanted.reverse);
    EXPECT_EQ(style.underline, wanted.underline);
    EXPECT_EQ(style.blink, wanted.blink);
    EXPECT_EQ(styles.pairColours(style.pair).foreground, wanted.foreground);
    EXPECT_EQ(styles.pairColours(style.pair).background, wanted.background);
  }
}

// The plain stones, each player's winning line and the cursor of the player to move all look
// different: on a terminal without colours the two cursors may look alike, as only one shows.
TEST_P(AttributeStylesTest, StonesLinesAndCursorLookDifferent) {
  const TerminalKind& kind = GetParam();
  const AttributeStyles styles(kind.model, kind.pairLimit);
  for (std::uint16_t cursor : {kPlayerOneCursor, kPlayerTwoCursor}) {
    const std::uint16_t shown[] = {kPlain, kGreenLine, kRedLine, cursor};
    for (std::uint16_t a : shown) {
      for (std::uint16_t b : shown) {
        if (a == b) continue;
        EXPECT_FALSE(styles.sameLook(styles.style(a), styles.style(b))) << a << " and " << b;
      }
    }
  }
}

// An underscored stone (the mark of a move to look at) looks unlike every stone without it, plain
// or on either winning line, and unlike the cursor.
TEST_P(AttributeStylesTest, AnUnderscoredStoneLooksUnlikeEveryStoneWithout) {
  const TerminalKind& kind = GetParam();
  const AttributeStyles styles(kind.model, kind.pairLimit);
  const std::uint16_t unmarked[] = {kPlain, kGreenLine, kRedLine, kPlayerOneCursor,
                                    kPlayerTwoCursor};
  for (std::uint16_t stone : {kPlain, kGreenLine, kRedLine}) {
    const auto marked = static_cast<std::uint16_t>(stone | kUnderscore);
    for (std::uint16_t other : unmarked) {
      EXPECT_FALSE(styles.sameLook(styles.style(marked), styles.style(other)))
          << stone << " underscored and " << other;
    }
  }
}

// Yellow underscored (the solo program's mark of the computer's last stone): a colour the board's
// lines do not use, so it looks unlike every stone, line and cursor, and wherever there are
// colours unlike a stone or line underscored too; without colours it looks as a plain stone
// underscored, bold, underlined and blinking.
TEST_P(AttributeStylesTest, AYellowMarkLooksUnlikeEveryStoneOrLine) {
  const TerminalKind& kind = GetParam();
  const AttributeStyles styles(kind.model, kind.pairLimit);
  const auto look = [&](int attribute) {
    return styles.style(static_cast<std::uint16_t>(attribute));
  };
  constexpr int kYellowMark = 14 | kUnderscore;
  for (int other : {kPlain, kGreenLine, kRedLine, kPlayerOneCursor, kPlayerTwoCursor}) {
    EXPECT_FALSE(styles.sameLook(look(kYellowMark), look(other))) << other;
  }
  if (!kind.model.hasColours()) {
    EXPECT_TRUE(styles.sameLook(look(kYellowMark), look(kPlain | kUnderscore)));
    return;
  }
  for (int stone : {kPlain, kGreenLine, kRedLine}) {
    EXPECT_FALSE(styles.sameLook(look(kYellowMark), look(stone | kUnderscore))) << stone;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, AttributeStylesTest,
    ::testing::Values(TerminalKind{"Xterm256", kTwoFiftySix, 65536},
                      TerminalKind{"Xterm88", kEightyEight, 7744},
                      TerminalKind{"Xterm16", kSixteen, 256}, TerminalKind{"Screen8", kEight, 64},
                      TerminalKind{"XtermDirect", kDirect, 65536}, TerminalKind{"Vt100", kNone, 0}),
    [](const ::testing::TestParamInfo<TerminalKind>& info) { return info.param.name; });

TEST(AttributeStylesFallbackTest, WithoutPairsLeftAttributesLookAsWithoutColours) {
  const AttributeStyles styles(kSixteen, 2);  // room for a single pair
  ASSERT_EQ(styles.pairCount(), 1);
  const AttributeStyles::Style& cursor = styles.style(kPlayerTwoCursor);
  ASSERT_EQ(cursor.pair, 0);
  EXPECT_TRUE(cursor.bold);
  EXPECT_TRUE(cursor.reverse);
  const AttributeStyles::Style& redLine = styles.style(kRedLine);
  ASSERT_EQ(redLine.pair, 0);
  EXPECT_TRUE(redLine.underline);
  EXPECT_FALSE(styles.style(kStart).reverse);
}

// A blank shows only its background (and an underline): it is drawn in the style of the cell
// before it when a blank looks the same there, else in its own; a blank in the default colours
// after a coloured cell takes a pair of its own with the default colours, which the library leaves
// more cheaply.
enum class BlankDrawnIn { Before, Own, DefaultColoursPair };

struct BlankCase {
  const char* name;
  ColourModel model;
  int pairLimit;
  std::uint16_t blank;
  std::uint16_t before;
  BlankDrawnIn expected;
};

void PrintTo(const BlankCase& blank, std::ostream* out) {
  *out << blank.name;
}

class BlankStyleTest : public ::testing::TestWithParam<BlankCase> {};

TEST_P(BlankStyleTest, KeepsTheBlanksLookAndSavesColourChanges) {
  const BlankCase& blank = GetParam();
  const AttributeStyles styles(blank.model, blank.pairLimit);
  const AttributeStyles::Style before = styles.style(blank.before);
  const AttributeStyles::Style own = styles.style(blank.blank);
  const AttributeStyles::Style drawn = styles.blankStyle(blank.blank, before);
  EXPECT_TRUE(styles.sameBlank(drawn, own) || drawn == own);
  switch (blank.expected) {
    case BlankDrawnIn::Before:
      EXPECT_EQ(drawn, before);
      break;
    case BlankDrawnIn::Own:
      EXPECT_EQ(drawn, own);
      break;
    case BlankDrawnIn::DefaultColoursPair:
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
        BlankCase{"DefaultAfterPlain16", kSixteen, 65536, kStart, kPlain, BlankDrawnIn::DefaultColoursPair},
        BlankCase{"DefaultAfterDefault16", kSixteen, 65536, kStart, kStart, BlankDrawnIn::Before},
        BlankCase{"PlainAfterPlain16", kSixteen, 65536, kPlain, kPlain, BlankDrawnIn::Before},
        BlankCase{"PlainAfterGreenLine16", kSixteen, 65536, kPlain, kGreenLine, BlankDrawnIn::Before},
        BlankCase{"CursorAfterPlain16", kSixteen, 65536, kPlayerOneCursor, kPlain, BlankDrawnIn::Own},
        BlankCase{"DefaultAfterPlainNoPairLeft16", kSixteen, 256, kStart, kPlain, BlankDrawnIn::Own},
        BlankCase{"DefaultAfterPlainDirect", kDirect, 65536, kStart, kPlain, BlankDrawnIn::DefaultColoursPair},
        BlankCase{"PlainAfterRedLineDirect", kDirect, 65536, kPlain, kRedLine, BlankDrawnIn::Before},
        BlankCase{"DefaultAfterBoldPlain8", kEight, 64, kStart, kPlain, BlankDrawnIn::Before},
        BlankCase{"CursorAfterPlainMonochrome", kNone, 0, kPlayerOneCursor, kPlain, BlankDrawnIn::Own},
        BlankCase{"DefaultAfterCursorMonochrome", kNone, 0, kStart, kPlayerOneCursor, BlankDrawnIn::Own},
        BlankCase{"PlainAfterUnderlinedLineMonochrome", kNone, 0, kPlain, kRedLine, BlankDrawnIn::Own},
        BlankCase{"PlainAfterPlainMonochrome", kNone, 0, kPlain, kPlain, BlankDrawnIn::Before}),
    [](const ::testing::TestParamInfo<BlankCase>& info) { return info.param.name; });
// clang-format on

}  // namespace
}  // namespace termconsole
