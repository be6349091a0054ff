// Cursor position reports picked out of the terminal's input; everything else goes on as typed.
#include "cursor_report.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace termconsole {
namespace {

constexpr int kKeyUp = 0x103;  // a key code the terminal library made of several bytes

// Feeds `inputs` and writes down what comes out: inputs passed on as themselves (key codes as
// "<KEY>"), reports as "{row,column}", and what is still held at the end as "[held n]".
std::string transcript(const std::vector<int>& inputs) {
  CursorReportScanner scanner;
  std::string out;
  const auto passOn = [&](const int* released, int count) {
    for (int i = 0; i < count; ++i) {
      out += released[i] == kKeyUp ? std::string("<KEY>")
                                   : std::string(1, static_cast<char>(released[i]));
    }
  };
  for (int input : inputs) {
    switch (scanner.take(input)) {
      case CursorReportScanner::Step::Held:
        break;
      case CursorReportScanner::Step::Report:
        out += "{" + std::to_string(scanner.report().row) + "," +
               std::to_string(scanner.report().column) + "}";
        break;
      case CursorReportScanner::Step::Passed:
        passOn(scanner.released(), scanner.releasedCount());
        break;
    }
  }
  const int held = scanner.releaseHeld();
  if (held > 0) out += "[held " + std::to_string(held) + "]";
  return out;
}

std::vector<int> bytes(const std::string& text) {
  return std::vector<int>(text.begin(), text.end());
}

struct ScanCase {
  const char* name;
  std::vector<int> inputs;
  std::string expected;
};

void PrintTo(const ScanCase& scan, std::ostream* out) {
  *out << scan.name;
}

class CursorReportScannerTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(CursorReportScannerTest, TakesReportsOutAndPassesTheRestOnInOrder) {
  EXPECT_EQ(transcript(GetParam().inputs), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CursorReportScannerTest,
    ::testing::Values(ScanCase{"Report", bytes("\x1b[2;3R"), "{2,3}"},
                      ScanCase{"ReportsBetweenKeys", bytes("1\x1b[2;2R\rq\x1b[10;120Rs"),
                               "1{2,2}\rq{10,120}s"},
                      ScanCase{"CursorKeyIsNoReport", bytes("\x1b[A\x1bOB"), "\x1b[A\x1bOB"},
                      ScanCase{"EscapeStartsAnew", bytes("\x1b\x1b[2;3R"), "\x1b{2,3}"},
                      ScanCase{"KeyCodeCutsAReport", {0x1b, '[', '2', kKeyUp, 'R'}, "\x1b[2<KEY>R"},
                      ScanCase{"NumberTooLong", bytes("\x1b[12345;1R"), "\x1b[12345;1R"},
                      ScanCase{"NoColumn", bytes("\x1b[2;R"), "\x1b[2;R"},
                      ScanCase{"CutShortAtTheEnd", bytes("x\x1b[2;"), "x[held 4]"}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

}  // namespace
}  // namespace termconsole
