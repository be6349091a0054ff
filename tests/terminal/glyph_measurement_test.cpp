// Measuring the board's glyphs on the terminal: the request sent, the answers turned into widths,
// and the widths the console layer and the terminal library then count with.
#include "glyph_measurement.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "glyph_probe.h"
#include "glyph_widths.h"

namespace termconsole {
namespace {

constexpr char32_t kLine = U'\u2500';    // ─
constexpr char32_t kCircle = U'\u25CB';  // ○
constexpr char32_t kCross = U'\u00D7';   // ×
constexpr char32_t kChinese = U'\u4E2D';

int libraryWidth(char32_t character) {
  const wchar_t text[1] = {static_cast<wchar_t>(character)};
  return wcswidth(text, 1);
}

std::size_t utf8(char32_t character, char* out) {
  if (character < 0x80) {
    out[0] = static_cast<char>(character);
    return 1;
  }
  if (character < 0x800) {
    out[0] = static_cast<char>(0xC0 | character >> 6);
    out[1] = static_cast<char>(0x80 | (character & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | character >> 12);
  out[1] = static_cast<char>(0x80 | (character >> 6 & 0x3F));
  out[2] = static_cast<char>(0x80 | (character & 0x3F));
  return 3;
}

// An encoding without "○".
std::size_t utf8WithoutCircle(char32_t character, char* out) {
  return character == kCircle ? 0 : utf8(character, out);
}

std::string requestFor(GlyphProbe& probe, GlyphProbe::Encoder encode) {
  char out[256];
  const std::size_t length = probe.request(out, sizeof out, encode);
  return std::string(out, length);
}

// Answers from a script, then nothing.
class ScriptedReplies final : public TerminalReplies {
 public:
  explicit ScriptedReplies(std::vector<CursorReport> reports) : reports_(std::move(reports)) {}

  bool nextCursorReport(Clock::time_point, CursorReport& report) override {
    if (next_ == reports_.size()) return false;
    report = reports_[next_++];
    return true;
  }

 private:
  std::vector<CursorReport> reports_;
  std::size_t next_ = 0;
};

TEST(GlyphProbeTest, AsksForEveryGlyphInOneRequestOnItsRow) {
  const char32_t glyphs[] = {kLine, kCircle, kCross};
  GlyphProbe probe(glyphs, 3);
  EXPECT_EQ(requestFor(probe, utf8),
            "\x1b[2;1H\u2500\x1b[6n\r\u25CB\x1b[6n\r\u00D7\x1b[6n\r\x1b[K");
}

TEST(GlyphProbeTest, AGlyphTheEncodingCannotWriteIsNotAskedFor) {
  const char32_t glyphs[] = {kLine, kCircle, kCross};
  GlyphProbe probe(glyphs, 3);
  EXPECT_EQ(requestFor(probe, utf8WithoutCircle), "\x1b[2;1H\u2500\x1b[6n\r\u00D7\x1b[6n\r\x1b[K");
  // The second answer belongs to "×".
  GlyphWidths widths;
  ScriptedReplies replies({{2, 3}, {2, 3}});
  collectGlyphWidths(probe, replies, TerminalReplies::Clock::now(), widths);
  EXPECT_EQ(widths.widthOf(kLine), 2);
  EXPECT_EQ(widths.widthOf(kCross), 2);
  EXPECT_EQ(widths.widthOf(kCircle), libraryWidth(kCircle));
}

TEST(GlyphProbeTest, NothingToAskOrNoRoomGivesNoRequest) {
  const char32_t glyphs[] = {kCircle};
  GlyphProbe probe(glyphs, 1);
  EXPECT_EQ(requestFor(probe, utf8WithoutCircle), "");
  char tiny[8];
  EXPECT_EQ(probe.request(tiny, sizeof tiny, utf8), 0u);
}

struct AnswerCase {
  const char* name;
  std::vector<CursorReport> reports;  // in the order the glyphs ─ ○ × were asked
  int line, circle, cross;            // widths then; 0: the C library's
};

void PrintTo(const AnswerCase& answer, std::ostream* out) {
  *out << answer.name;
}

class GlyphAnswersTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(GlyphAnswersTest, TurnColumnsIntoWidths) {
  const AnswerCase& answer = GetParam();
  const char32_t glyphs[] = {kLine, kCircle, kCross};
  GlyphProbe probe(glyphs, 3);
  requestFor(probe, utf8);
  GlyphWidths widths;
  ScriptedReplies replies(answer.reports);
  collectGlyphWidths(probe, replies, TerminalReplies::Clock::now(), widths);
  const auto expected = [](int width, char32_t glyph) {
    return width != 0 ? width : libraryWidth(glyph);
  };
  EXPECT_EQ(widths.widthOf(kLine), expected(answer.line, kLine));
  EXPECT_EQ(widths.widthOf(kCircle), expected(answer.circle, kCircle));
  EXPECT_EQ(widths.widthOf(kCross), expected(answer.cross, kCross));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, GlyphAnswersTest,
    ::testing::Values(AnswerCase{"AllNarrow", {{2, 2}, {2, 2}, {2, 2}}, 1, 1, 1},
                      AnswerCase{"AllWide", {{2, 3}, {2, 3}, {2, 3}}, 2, 2, 2},
                      AnswerCase{"Mixed", {{2, 2}, {2, 3}, {2, 2}}, 1, 2, 1},
                      AnswerCase{"NoAnswer", {}, 0, 0, 0},
                      AnswerCase{"SomeInTime", {{2, 3}}, 2, 0, 0},
                      // A glyph that does not move the cursor, or moves it too far, says nothing.
                      AnswerCase{"NoWidthsOfOneOrTwo", {{2, 1}, {2, 5}, {2, 3}}, 0, 0, 2},
                      AnswerCase{
                          "MoreAnswersThanGlyphs", {{2, 3}, {2, 3}, {2, 3}, {2, 2}}, 2, 2, 2},
                      // F3 with Shift (ESC [ 1 ; 2 R) typed meanwhile, or a report from anywhere
                      // but the probe's row: no answer, and the answers after it keep their glyphs.
                      AnswerCase{"ModifiedF3BeforeTheAnswers",
                                 {{1, 2}, {2, 3}, {1, 5}, {2, 2}, {3, 2}, {2, 3}},
                                 2,
                                 1,
                                 2}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

TEST(GlyphWidthsTest, OnlyTheBoardsGlyphsAreMeasured) {
  GlyphWidths widths;
  EXPECT_TRUE(widths.measure(kLine, 2));
  EXPECT_FALSE(widths.measure(kChinese, 1));
  EXPECT_FALSE(widths.measure(kCircle, 3));
  EXPECT_EQ(widths.widthOf(kLine), 2);
  EXPECT_EQ(widths.widthOf(kChinese), libraryWidth(kChinese));
  EXPECT_EQ(widths.widthOf(kCircle), libraryWidth(kCircle));
  widths.forget();
  EXPECT_EQ(widths.widthOf(kLine), libraryWidth(kLine));
}

// The terminal library counts columns with wcwidth: in this program it gives the widths
// measured for the terminal.
TEST(GlyphWidthsTest, WcwidthAnswersFromTheTerminalsWidths) {
  GlyphWidths& widths = terminalGlyphWidths();
  ASSERT_TRUE(widths.measure(kCircle, 2));
  EXPECT_EQ(wcwidth(static_cast<wchar_t>(kCircle)), 2);
  ASSERT_TRUE(widths.measure(kCircle, 1));
  EXPECT_EQ(wcwidth(static_cast<wchar_t>(kCircle)), 1);
  widths.forget();
  EXPECT_EQ(wcwidth(static_cast<wchar_t>(kChinese)), libraryWidth(kChinese));
}

}  // namespace
}  // namespace termconsole
