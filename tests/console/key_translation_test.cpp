// Keys as the terminal library reports them, turned into the console's _getch codes.
#include "key_translation.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <ostream>

#include "key_codes.h"

namespace termconsole {
namespace {

// count is how many codes the key gives: 0 for a key without any, 1 for a plain one, 2 for a
// prefix and code or for the two bytes of a GBK character. Codes beyond count are written as 0 in
// the table and not compared.
struct KeyCase {
  const char* name;
  // Needed because a key code and a character can share a number: KEY_UP is 0x103, which is also
  // the character U+0103.
  bool isFunctionKey;
  std::uint32_t key;
  int count;
  int first;
  int second;
};

void PrintTo(const KeyCase& key, std::ostream* out) {
  *out << key.name;
}

class KeyTranslationTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTranslationTest, GivesTheConsoleCodes) {
  const KeyCase& key = GetParam();
  const KeyCodes codes = translateKey(key.isFunctionKey, key.key);
  // Stops the test on a wrong count, so the checks below read only codes that were filled in.
  ASSERT_EQ(codes.count, key.count);
  if (key.count >= 1) {
    EXPECT_EQ(codes.codes[0], key.first);
  }
  if (key.count == 2) {
    EXPECT_EQ(codes.codes[1], key.second);
  }
}

using namespace keycode;

// Carriage return, line feed and the keypad's Enter must all come out as the same code. The 68 for
// F10 follows from F1's console code 59, nine keys earlier; F11 does not continue that run and
// gives nothing. A Chinese character comes out lead byte first: U+4E2D gives 0xD6, then 0xD0. A
// character that GBK lacks gives no code at all, not a substitute.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTranslationTest,
    ::testing::Values(
        KeyCase{"Letter", false, 'q', 1, 'q', 0}, KeyCase{"Digit", false, '1', 1, '1', 0},
        KeyCase{"CarriageReturn", false, '\r', 1, kEnter, 0},
        KeyCase{"LineFeed", false, '\n', 1, kEnter, 0},
        KeyCase{"KeypadEnter", true, KEY_ENTER, 1, kEnter, 0},
        KeyCase{"Escape", false, 27, 1, kEscape, 0}, KeyCase{"Tab", false, '\t', 1, kTab, 0},
        KeyCase{"Backspace", true, KEY_BACKSPACE, 1, kBackspace, 0},
        KeyCase{"Up", true, KEY_UP, 2, kExtendedPrefix, kUp},
        KeyCase{"Down", true, KEY_DOWN, 2, kExtendedPrefix, kDown},
        KeyCase{"Left", true, KEY_LEFT, 2, kExtendedPrefix, kLeft},
        KeyCase{"Right", true, KEY_RIGHT, 2, kExtendedPrefix, kRight},
        KeyCase{"Home", true, KEY_HOME, 2, kExtendedPrefix, kHome},
        KeyCase{"End", true, KEY_END, 2, kExtendedPrefix, kEnd},
        KeyCase{"PageUp", true, KEY_PPAGE, 2, kExtendedPrefix, kPageUp},
        KeyCase{"PageDown", true, KEY_NPAGE, 2, kExtendedPrefix, kPageDown},
        KeyCase{"Insert", true, KEY_IC, 2, kExtendedPrefix, kInsert},
        KeyCase{"Delete", true, KEY_DC, 2, kExtendedPrefix, kDelete},
        KeyCase{"F1", true, static_cast<std::uint32_t>(KEY_F(1)), 2, kFunctionPrefix, kF1},
        KeyCase{"F10", true, static_cast<std::uint32_t>(KEY_F(10)), 2, kFunctionPrefix, 68},
        KeyCase{"F11HasNoCode", true, static_cast<std::uint32_t>(KEY_F(11)), 0, 0, 0},
        KeyCase{"MouseHasNoCode", true, KEY_MOUSE, 0, 0, 0},
        KeyCase{"ResizeIsNoKey", true, KEY_RESIZE, 0, 0, 0},
        KeyCase{"ChineseCharacterAsGbkBytes", false, U'\u4E2D', 2, 0xD6, 0xD0},
        KeyCase{"CrossAsGbkBytes", false, U'\u00D7', 2, 0xA1, 0xC1},
        KeyCase{"CharacterOutsideGbkDropped", false, U'\U0001F600', 0, 0, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace termconsole
