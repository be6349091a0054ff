// The key parser fed one byte at a time, with time as an input: the bytes terminals send, and the
// console key codes that come out (written as numbers, each key's codes joined by commas).
#include "key_parser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "in_locale_test.h"

namespace termconsole {
namespace {

using Clock = KeyParser::Clock;
using std::chrono::milliseconds;

// Bytes that arrive together, `at` milliseconds after the start.
struct Chunk {
  std::string bytes;
  int at;
};

struct ParserCase {
  const char* name;
  std::vector<Chunk> chunks;
  // Each event: a key's codes ("224,72"), a cursor report ("R12;40") or a mode report ("M1007;1");
  // blank between events.
  const char* events;
  const char* locale = "C.UTF-8";
};

void PrintTo(const ParserCase& parserCase, std::ostream* out) {
  *out << parserCase.name;
}

std::string describe(const KeyParser::Event& event) {
  if (event.kind == KeyParser::Event::Kind::CursorReport) {
    return "R" + std::to_string(event.row) + ";" + std::to_string(event.column);
  }
  if (event.kind == KeyParser::Event::Kind::ModeReport) {
    return "M" + std::to_string(event.mode) + ";" + std::to_string(event.setting);
  }
  std::string codes;
  for (int i = 0; i < event.key.count; ++i) {
    codes += (i > 0 ? "," : "") + std::to_string(event.key.codes[i]);
  }
  return codes;
}

// Feeds the chunks as the front end would: before each chunk that comes later, the terminal was
// quiet until then; after the last, it stays quiet.
std::string parse(const std::vector<Chunk>& chunks) {
  KeyParser parser;
  const Clock::time_point start{};
  std::string events;
  const auto takeAll = [&] {
    KeyParser::Event event{};
    while (parser.take(event)) events += (events.empty() ? "" : " ") + describe(event);
  };
  for (const Chunk& chunk : chunks) {
    const Clock::time_point at = start + milliseconds(chunk.at);
    parser.quietUntil(at);
    takeAll();
    for (char byte : chunk.bytes) {
      parser.add(static_cast<unsigned char>(byte), at);
      takeAll();
    }
  }
  parser.quietUntil(start + milliseconds(chunks.back().at) + milliseconds(5000));
  takeAll();
  EXPECT_FALSE(parser.waiting()) << "bytes left waiting after a long pause";
  return events;
}

using KeyParserTest = InLocaleTest<ParserCase>;

TEST_P(KeyParserTest, GivesTheConsoleCodes) {
  EXPECT_EQ(parse(GetParam().chunks), GetParam().events);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Bytes, KeyParserTest, ::testing::Values(
    // Characters.
    ParserCase{"Letters", {{"sqSQ", 0}}, "115 113 83 81"},
    ParserCase{"Digits", {{"019", 0}}, "48 49 57"},
    ParserCase{"EnterAsReturnOrLineFeed", {{"\r\n", 0}}, "13 13"},
    ParserCase{"BackspaceAsDeleteOrBs", {{"\x7f\x08", 0}}, "8 8"},
    ParserCase{"TabAndNul", {{std::string("\t\0", 2), 0}}, "9 0"},
    // A character beyond ASCII is one key of the code 256, whose bytes act as nothing else. The GBK
    // bytes of these six hold q (0x71), s (0x73), and the arrow keys' 224 and second codes.
    ParserCase{"Utf8CharactersOneKeyEach", {{"\xe4\xb8\xad\xc3\x97", 0}}, "256 256"},
    ParserCase{"Utf8CharactersWithKeysInTheirGbkBytes",
               {{"\xe6\xad\xb2\xe6\xa6\xae\xe9\x83\x92"
                 "\xe9\x83\x96\xe9\x83\x99\xe9\x83\x9f", 0}},
               "256 256 256 256 256 256"},
    ParserCase{"GbkCharactersWithKeysInTheirBytes",
               {{"\x9a\x71\x98\x73\xe0\x48\xe0\x4b\xe0\x4d\xe0\x50", 0}},
               "256 256 256 256 256 256", "zh_CN.GBK"},
    ParserCase{"GbkCharacterThenKey", {{"\xd6\xd0s", 0}}, "256 115", "zh_CN.GBK"},
    ParserCase{"GbkCharacterSpreadOverReads", {{"\x9a", 0}, {"\x71q", 10}}, "256 113", "zh_CN.GBK"},
    ParserCase{"CharacterOutsideGbk", {{"\xf0\x9f\x98\x80q", 0}}, "256 113"},
    ParserCase{"StrayBytesCostOnlyThemselves", {{"\xff\x80q\xfe", 0}, {"s", 100}}, "113 115"},
    ParserCase{"CharacterCutByAPause", {{"\xe4\xb8", 0}, {"q", 100}}, "113"},
    ParserCase{"CharacterCutByASequence", {{"\xe4\x1b[A", 0}}, "224,72"},
    // Cursor keys, in normal and application cursor mode, and unmodified with an explicit 1;1.
    ParserCase{"ArrowsNormalMode", {{"\x1b[A\x1b[B\x1b[C\x1b[D", 0}}, "224,72 224,80 224,77 224,75"},
    ParserCase{"ArrowsApplicationMode", {{"\x1bOA\x1bOB\x1bOC\x1bOD", 0}},
               "224,72 224,80 224,77 224,75"},
    ParserCase{"ArrowWithoutModifier", {{"\x1b[1;1A", 0}}, "224,72"},
    // Editing keys as xterm, rxvt, screen, tmux and the Linux console send them.
    ParserCase{"HomeAndEnd", {{"\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~", 0}},
               "224,71 224,79 224,71 224,79 224,71 224,79 224,71 224,79"},
    ParserCase{"InsertDeletePageUpPageDown", {{"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", 0}},
               "224,82 224,83 224,73 224,81"},
    // Function keys F1 to F10; F11 and F12 have no console code.
    ParserCase{"F1ToF4", {{"\x1bOP\x1bOQ\x1bOR\x1bOS\x1b[11~\x1b[14~", 0}},
               "0,59 0,60 0,61 0,62 0,59 0,62"},
    ParserCase{"F5ToF10", {{"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", 0}},
               "0,63 0,64 0,65 0,66 0,67 0,68"},
    ParserCase{"LinuxConsoleF1ToF5", {{"\x1b[[A\x1b[[B\x1b[[E", 0}}, "0,59 0,60 0,63"},
    ParserCase{"F11AndF12Ignored", {{"\x1b[23~\x1b[24~q", 0}}, "113"},
    // The keypad in application mode stands for its digits, signs and Enter.
    ParserCase{"KeypadDigitsApplicationMode",
               {{"\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy", 0}},
               "48 49 50 51 52 53 54 55 56 57"},
    ParserCase{"KeypadEnterAndSigns", {{"\x1bOM\x1bOk\x1bOm\x1bOj\x1bOo\x1bOn\x1bOX", 0}},
               "13 43 45 42 47 46 61"},
    ParserCase{"KeypadMiddleKeyIgnored", {{"\x1b[E\x1bOE\x1b[Gs", 0}}, "115"},
    // Keys with Ctrl, Alt or Shift have no console code: each is one ignored key.
    ParserCase{"ModifiedKeysIgnored", {{"\x1b[1;5A\x1b[1;2B\x1b[3;5~\x1bO5A\x1b[Z\x1b[113u", 0}}, ""},
    ParserCase{"AltWithAKeyIgnored", {{"\x1bq\x1bs\x1b\r\x1b\x7f", 0}, {"q", 100}}, "113"},
    // Mouse reports: the old three bytes after ESC [ M may be any bytes, q and s included.
    ParserCase{"OldMouseReportWithQAndS", {{"\x1b[M q!\x1b[Ms!!\x1b[M\xff\xfe\xfd", 0}, {"s", 90}},
               "115"},
    ParserCase{"OldMouseReportThenKey", {{"\x1b[M qqs", 0}}, "115"},
    ParserCase{"SgrMouseReports", {{"\x1b[<0;113;115M\x1b[<0;113;115m\x1b[<64;1;1M", 0}}, ""},
    ParserCase{"FocusReports", {{"\x1b[I\x1b[O", 0}}, ""},
    // Pasted text is no key presses: all of it goes.
    ParserCase{"PasteIgnoredWhole", {{"\x1b[200~q1\rs\x1b[A\x1bOs\x1b[201~", 0}, {"s", 100}}, "115"},
    ParserCase{"PasteSpreadOverReads", {{"\x1b[200~qq", 0}, {"ss\x1b[20", 300}, {"1~1", 600}}, "49"},
    ParserCase{"PasteWithoutItsEndEndsAfterQuiet", {{"\x1b[200~abc", 0}, {"q", 2000}}, "113"},
    // The terminal's answers are no keys; a cursor position report is an event of its own.
    ParserCase{"CursorPositionReport", {{"a\x1b[12;40Rb\x1b[?3;7R", 0}}, "97 R12;40 98 R3;7"},
    ParserCase{"ModeReport", {{"a\x1b[?1007;1$yb\x1b[?2004;0$y", 0}}, "97 M1007;1 98 M2004;0"},
    // An answer about an ANSI mode, or one bent out of shape, is nothing.
    ParserCase{"OtherModeReportsIgnored",
               {{"\x1b[4;2$y\x1b[?1007$y\x1b[?1007;1;2$y\x1b[?1007;1$$y\x1b[?1007$1;1y\x1b[?1007;1#yq", 0}},
               "113"},
    ParserCase{"TerminalStrings", {{"\x1b]11;rgb:0000/0000/0000\x07q\x1bP1$r0m\x1b\\s", 0}},
               "113 115"},
    ParserCase{"UnknownSequencesIgnored", {{"\x1b[5n\x1b[?1;2c\x1b(B\x1b[12345678901234567890A", 0}}, ""},
    // A lone ESC comes out at the pause; a sequence cut off by a pause is one ignored key.
    ParserCase{"LoneEscape", {{"\x1b", 0}}, "27"},
    ParserCase{"TwoEscapes", {{"\x1b\x1b", 0}}, "27 27"},
    ParserCase{"EscapeThenPauseThenBracket", {{"\x1b", 0}, {"[A", 30}}, "27 91 65"},
    ParserCase{"EscapeBeforeACharacter", {{"\x1b\xc3\xa9", 0}}, "27 256"},
    ParserCase{"SequenceCutByAPause", {{"\x1b[1;", 0}, {"q", 100}, {"\x1bO", 200}, {"s", 300}},
               "113 115"},
    ParserCase{"SequenceCutByASequence", {{"\x1b[1\x1b[A", 0}}, "224,72"},
    ParserCase{"SequenceCutByAControl", {{"\x1b[1\r\x1b[1\x18q", 0}}, "13 113"},
    ParserCase{"SlowSequenceStillWhole", {{"\x1b[", 0}, {"1", 20}, {"~", 40}}, "224,71"}
), [](const ::testing::TestParamInfo<ParserCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(KeyParserTimeTest, WaitsForThePauseAfterALoneEscapeAndNoLonger) {
  KeyParser parser;
  const Clock::time_point start{};
  parser.add(0x1b, start);
  ASSERT_TRUE(parser.waiting());
  EXPECT_EQ(parser.deadline(), start + milliseconds(25));
  KeyParser::Event event{};
  parser.quietUntil(start + milliseconds(24));
  EXPECT_FALSE(parser.take(event));
  parser.quietUntil(start + milliseconds(25));
  ASSERT_TRUE(parser.take(event));
  EXPECT_EQ(describe(event), "27");
  EXPECT_FALSE(parser.waiting());
}

TEST(KeyParserTimeTest, APasteWaitsLongerAndAWholeKeyNotAtAll) {
  KeyParser parser;
  const Clock::time_point start{};
  for (char byte : std::string("\x1b[200~x")) parser.add(static_cast<unsigned char>(byte), start);
  ASSERT_TRUE(parser.waiting());
  EXPECT_EQ(parser.deadline(), start + milliseconds(1000));
  for (char byte : std::string("\x1b[201~\x1b[A"))
    parser.add(static_cast<unsigned char>(byte), start);
  EXPECT_FALSE(parser.waiting());
}

}  // namespace
}  // namespace termconsole
