// Characters assembled from terminal bytes: whole characters of the locale come through, and a
// byte that begins or continues none is given up alone, without the keys after it.
#include "character_assembler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "in_locale_test.h"

namespace termconsole {
namespace {

struct AssemblyCase {
  const char* name;
  const char* locale;
  std::string bytes;
  std::u32string characters;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const AssemblyCase& assembly, std::ostream* out) {
  *out << assembly.name;
}

using CharacterAssemblerTest = InLocaleTest<AssemblyCase>;

// Characters are drained after every byte, so the test also covers an assembler used between the
// bytes of one character.
TEST_P(CharacterAssemblerTest, GivesTheWholeCharactersAndDropsStrayBytesAlone) {
  CharacterAssembler assembler;
  std::u32string taken;
  for (char byte : GetParam().bytes) {
    // The cast keeps a byte such as 0xff at 255 where char is signed.
    assembler.add(static_cast<unsigned char>(byte));
    char32_t character = 0;
    while (assembler.take(character)) taken += character;
  }
  // Comparing the whole string catches a lost key, an extra character and a wrong order alike.
  EXPECT_EQ(taken, GetParam().characters);
}

// Literals are split where a hex digit follows an escape: "\xff" joined to "abc" would be read as
// one long escape. In the last case 0x0d cannot be the second byte of a GBK character, so 0xd6 is
// dropped and the return survives.
INSTANTIATE_TEST_SUITE_P(
    Bytes, CharacterAssemblerTest,
    ::testing::Values(AssemblyCase{"Ascii", "C.UTF-8", "sq\r", U"sq\r"},
                      AssemblyCase{"Utf8Characters", "C.UTF-8", "\xc3\xa9\xe4\xb8\xad",
                                   U"\u00e9\u4e2d"},
                      AssemblyCase{"ByteThatBeginsNothing", "C.UTF-8", "\xffs", U"s"},
                      AssemblyCase{"LeadByteCutShort", "C.UTF-8", "\xe4\xb8s", U"s"},
                      AssemblyCase{"StrayContinuationBytes", "C.UTF-8",
                                   "\x80\xbf\xe4\xb8\xad"
                                   "q",
                                   U"\u4e2dq"},
                      AssemblyCase{"ManyStrayBytesBeforeKeys", "C.UTF-8",
                                   "\xff\xfe\xff\xfe\xff\xfe\xff"
                                   "abc",
                                   U"abc"},
                      AssemblyCase{"GbkCharacter", "zh_CN.GBK", "\xd6\xd0s", U"\u4e2ds"},
                      AssemblyCase{"GbkLeadByteCutShort", "zh_CN.GBK", "\xd6\x0d", U"\r"}),
    [](const ::testing::TestParamInfo<AssemblyCase>& info) {
      // GoogleTest needs these names to be unique and made of letters and digits.
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace termconsole
