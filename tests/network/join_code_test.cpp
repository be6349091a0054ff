// Join codes: what is made from random bytes, which chosen codes are taken, and which presented
// codes match.
#include "join_code.h"

#include <gtest/gtest.h>

#include <string>

#include "system_random.h"

namespace quelmora::network {
namespace {

// Runs tables of codes through making, validating and matching. Making is tried first with fixed
// bytes, where the exact text is known, and then with the system's random source, where only the
// form can be checked. The codes to validate and match are written out by hand, so their expected
// answers do not depend on the maker.
struct FromRandom {
  std::uint8_t random[kGeneratedCodeRandomBytes];
  const char* code;
};

TEST(JoinCodeTest, FortyRandomBitsReadAsEightCrockfordSymbols) {
  const FromRandom cases[] = {
      {{0, 0, 0, 0, 0}, "0000-0000"},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "ZZZZ-ZZZZ"},
      // 00001 00010 00011 ... : each symbol's five bits in turn.
      {{0x08, 0x86, 0x42, 0x98, 0xE8}, "1234-5678"},
      {{0x84, 0x21, 0x08, 0x42, 0x11}, "GGGG-GGGH"},
  };
  for (const FromRandom& c : cases) EXPECT_EQ(joinCodeFromRandom(c.random), c.code);
}

TEST(JoinCodeTest, SystemCodesAreValidAndDiffer) {
  const std::string first = newJoinCode();
  const std::string second = newJoinCode();
  EXPECT_TRUE(validJoinCode(first)) << first;
  // Eight symbols and the dash between the two halves: nine characters.
  EXPECT_EQ(first.size(), kGeneratedCodeSymbols + 1);
  // Crockford's alphabet leaves out these four letters, so a made code cannot hold one.
  EXPECT_EQ(first.find_first_of("ILOU"), std::string::npos) << first;
  EXPECT_NE(first, second);  // equal once in 2^40
}

TEST(JoinCodeTest, ChosenCodesAreLettersDigitsAndDashesSixToThirtyTwo) {
  const struct {
    const char* code;
    bool valid;
  } cases[] = {
      {"abc123", true},
      {"Friday-Night-Game", true},
      {"QM7K-2B9X", true},
      {"abcd", false},
      {"abcde", false},
      {"12345678901234567890123456789012", true},
      {"123456789012345678901234567890123", false},
      {"with space", false},
      {"dots.are.out", false},
      {"ümlaut1", false},
      {"------", false},
      {"", false},
  };
  // Six dashes are long enough but hold no letter or digit, so length alone does not make a code
  // valid.
  for (const auto& c : cases) EXPECT_EQ(validJoinCode(c.code), c.valid) << c.code;
}

TEST(JoinCodeTest, PresentedCodesMatchForgivingCaseDashesAndLookAlikes) {
  const struct {
    const char* code;
    const char* presented;
    bool matches;
  } cases[] = {
      {"QM7K-2B9X", "QM7K-2B9X", true},
      {"QM7K-2B9X", "qm7k2b9x", true},
      {"QM7K-2B9X", "QM-7K-2B-9X", true},
      {"QM7K-2B9X", "QM7K-2B9Y", false},
      {"QM7K-2B9X", "QM7K-2B9", false},
      {"QM7K-2B9X", "QM7K-2B9XX", false},
      {"QM7K-2B9X", "", false},
      {"QM7K-2B9X", "QM7K 2B9X", false},
      {"F00D-1111", "food-iIlL", true},
      {"hello-world", "HE110W0R1D", true},
      {"hello-world", "hello-world-and-more-and-more-and-more", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JoinCode(c.code).matches(c.presented), c.matches) << c.code << " / " << c.presented;
  }
}

}  // namespace
}  // namespace quelmora::network
