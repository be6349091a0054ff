// The title on the terminal: which control strings a terminal takes it with, and its bytes.
#include "title_controls.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ostream>
#include <string>

namespace termconsole {
namespace {

// Tests the two steps that put a title on a terminal. A table of terminals checks which start
// string titleControls() picks and whether it reports the title as stacked. The second fixture
// then feeds one such result to titleSequence() and compares the bytes made from GBK titles. Those
// bytes depend on the process-wide LC_CTYPE locale, so the fixture saves it before each test and
// restores it afterwards.
constexpr char kStatusStart[] = "\033]0;";
constexpr char kStatusEnd[] = "\a";

struct ControlsCase {
  const char* name;
  const char* terminalName;
  bool xtermFlag;
  bool statusLine;
  // A null pointer means that the terminal takes no title.
  const char* expectedStart;
  bool expectedStacked;
};

void PrintTo(const ControlsCase& controls, std::ostream* out) {
  *out << controls.name;
}

class TitleControlsTest : public ::testing::TestWithParam<ControlsCase> {};

TEST_P(TitleControlsTest, ChoosesHowTheTerminalTakesATitle) {
  const ControlsCase& c = GetParam();
  const TitleControls controls =
      titleControls(c.terminalName, c.xtermFlag, c.statusLine ? kStatusStart : nullptr,
                    c.statusLine ? kStatusEnd : nullptr);
  if (c.expectedStart == nullptr) {
    EXPECT_EQ(controls.start, nullptr);
  } else {
    ASSERT_NE(controls.start, nullptr);
    EXPECT_STREQ(controls.start, c.expectedStart);
  }
  EXPECT_EQ(controls.stacked, c.expectedStacked);
}

// The start string and stacking are decided separately: TmuxStatusLine gets the status line's
// start string and is still stacked, while StatusLineOnly gets the same string without stacking.
INSTANTIATE_TEST_SUITE_P(
    Terminals, TitleControlsTest,
    ::testing::Values(
        ControlsCase{"Xterm256", "xterm-256color", true, false, "\033]2;", true},
        ControlsCase{"ScreenWithoutFlag", "screen", false, false, "\033]2;", true},
        ControlsCase{"TmuxStatusLine", "tmux-256color", false, true, kStatusStart, true},
        ControlsCase{"UnknownNameWithFlag", "someterm", true, false, "\033]2;", true},
        ControlsCase{"StatusLineOnly", "vt100-status", false, true, kStatusStart, false},
        ControlsCase{"LinuxConsole", "linux", false, false, nullptr, false},
        ControlsCase{"NoName", nullptr, false, false, nullptr, false}),
    [](const ::testing::TestParamInfo<ControlsCase>& info) { return info.param.name; });

// Titles are converted in the locale's encoding; the tests choose it and put it back.
class TitleSequenceTest : public ::testing::Test {
 protected:
  // Copied into a string because a later setlocale() call may overwrite the text that the returned
  // pointer refers to.
  void SetUp() override { previous_ = std::setlocale(LC_CTYPE, nullptr); }
  void TearDown() override { std::setlocale(LC_CTYPE, previous_.c_str()); }

  // A smaller capacity makes titleSequence() see a shorter buffer; it must not exceed
  // kTitleSequenceCapacity, the real size of the array.
  std::string sequence(const char* gbkTitle, std::size_t capacity = kTitleSequenceCapacity) {
    char out[kTitleSequenceCapacity];
    const std::size_t length = titleSequence(out, capacity, osc_, gbkTitle);
    return std::string(out, length);
  }

  const TitleControls osc_ = titleControls("xterm", true, nullptr, nullptr);

 private:
  std::string previous_;
};

TEST_F(TitleSequenceTest, AsciiTitleInOsc2) {
  EXPECT_EQ(sequence("Quelmora"), "\033]2;Quelmora\a");
}

TEST_F(TitleSequenceTest, GbkTitleArrivesAsUtf8InAUtf8Locale) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  EXPECT_EQ(sequence("\xD6\xD0\xCE\xC4 Q"), "\033]2;\u4E2D\u6587 Q\a");
}

// The two bytes D6 D0 form one character, so they give a single question mark.
TEST_F(TitleSequenceTest, CharacterTheLocaleCannotEncodeBecomesQuestionMark) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
  EXPECT_EQ(sequence("\xD6\xD0x"), "\033]2;?x\a");
}

// Escape, bell and tab are dropped but the printable "]0;" stays, so a title cannot end its
// control string early or start another.
TEST_F(TitleSequenceTest, ControlCharactersAreLeftOut) {
  EXPECT_EQ(sequence("a\033]0;b\a\tc"), "\033]2;a]0;bc\a");
}

TEST_F(TitleSequenceTest, LeadByteWithoutTrailByteBecomesQuestionMark) {
  EXPECT_EQ(sequence("ab\xD6"), "\033]2;ab?\a");
}

TEST_F(TitleSequenceTest, NothingWhenTheTerminalTakesNoTitleOrItDoesNotFit) {
  char out[kTitleSequenceCapacity];
  const TitleControls none = titleControls("linux", false, nullptr, nullptr);
  EXPECT_EQ(titleSequence(out, sizeof out, none, "Quelmora"), 0u);
  // The whole sequence takes 13 bytes: 4 to start, 8 of title and 1 to end. With room for 8 the
  // result is empty, not a cut string that would lack its end.
  EXPECT_EQ(sequence("Quelmora", 8), "");
}

}  // namespace
}  // namespace termconsole
