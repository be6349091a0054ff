// Terminal keys and characters turned into the console's _getch codes. The expected codes are the
// platform's own numbers, written out, so that a wrong constant in the code fails here.
#include "key_translation.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ostream>
#include <string>

namespace termconsole {
namespace {

struct NamedKeyCase {
  const char* name;
  TerminalKey key;
  int first;
  int second;
};

void PrintTo(const NamedKeyCase& key, std::ostream* out) {
  *out << key.name;
}

class NamedKeyTest : public ::testing::TestWithParam<NamedKeyCase> {};

TEST_P(NamedKeyTest, GivesTwoCodes) {
  const KeyCodes codes = codesForKey(GetParam().key);
  ASSERT_EQ(codes.count, 2);
  EXPECT_EQ(codes.codes[0], GetParam().first);
  EXPECT_EQ(codes.codes[1], GetParam().second);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, NamedKeyTest, ::testing::Values(
    NamedKeyCase{"Up", TerminalKey::Up, 224, 72},
    NamedKeyCase{"Down", TerminalKey::Down, 224, 80},
    NamedKeyCase{"Left", TerminalKey::Left, 224, 75},
    NamedKeyCase{"Right", TerminalKey::Right, 224, 77},
    NamedKeyCase{"Home", TerminalKey::Home, 224, 71},
    NamedKeyCase{"End", TerminalKey::End, 224, 79},
    NamedKeyCase{"PageUp", TerminalKey::PageUp, 224, 73},
    NamedKeyCase{"PageDown", TerminalKey::PageDown, 224, 81},
    NamedKeyCase{"Insert", TerminalKey::Insert, 224, 82},
    NamedKeyCase{"Delete", TerminalKey::Delete, 224, 83},
    NamedKeyCase{"F1", TerminalKey::F1, 0, 59},
    NamedKeyCase{"F5", TerminalKey::F5, 0, 63},
    NamedKeyCase{"F10", TerminalKey::F10, 0, 68}
), [](const ::testing::TestParamInfo<NamedKeyCase>& info) { return std::string(info.param.name); });
// clang-format on

struct CharacterCase {
  const char* name;
  char32_t character;
  int count;
  int first;
  int second;
};

void PrintTo(const CharacterCase& character, std::ostream* out) {
  *out << character.name;
}

class CharacterKeyTest : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterKeyTest, GivesTheCharactersCodes) {
  const CharacterCase& character = GetParam();
  const KeyCodes codes = codesForCharacter(character.character);
  ASSERT_EQ(codes.count, character.count);
  if (character.count >= 1) {
    EXPECT_EQ(codes.codes[0], character.first);
  }
  if (character.count == 2) {
    EXPECT_EQ(codes.codes[1], character.second);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Characters, CharacterKeyTest, ::testing::Values(
    CharacterCase{"Letter", U'q', 1, 113, 0},
    CharacterCase{"Digit", U'1', 1, 49, 0},
    CharacterCase{"CarriageReturn", U'\r', 1, 13, 0},
    CharacterCase{"LineFeed", U'\n', 1, 13, 0},
    CharacterCase{"Escape", U'\x1b', 1, 27, 0},
    CharacterCase{"Tab", U'\t', 1, 9, 0},
    CharacterCase{"Backspace", U'\b', 1, 8, 0},
    CharacterCase{"DeleteIsBackspace", U'\x7f', 1, 8, 0},
    // Beyond ASCII every character is the one code 256, above every byte: the GBK bytes of these
    // would read as q, s and an arrow key (224 72).
    CharacterCase{"ChineseCharacterWithQInItsGbkBytes", U'\u6B72', 1, 256, 0},
    CharacterCase{"ChineseCharacterWithSInItsGbkBytes", U'\u69AE', 1, 256, 0},
    CharacterCase{"ChineseCharacterWithAnArrowInItsGbkBytes", U'\u90D2', 1, 256, 0},
    CharacterCase{"Cross", U'\u00D7', 1, 256, 0},
    CharacterCase{"FirstBeyondAscii", U'\u0080', 1, 256, 0},
    CharacterCase{"CharacterOutsideGbk", U'\U0001F600', 1, 256, 0}
), [](const ::testing::TestParamInfo<CharacterCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace termconsole
