// Which part of the console a terminal of a given size shows, and the notice on small terminals.
#include "screen_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace termconsole {
namespace {

// The fields from terminalColumns to expected are given in the order the rows of the table below
// fill them; expected holds columns, rows and whether the notice shows.
struct LayoutCase {
  const char* name;
  int terminalColumns;
  int terminalRows;
  ScreenLayout expected;
};

void PrintTo(const LayoutCase& layout, std::ostream* out) {
  *out << layout.name;
}

class ScreenLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// The console is always 47 columns by 30 rows here. If either side falls short, the notice takes
// one terminal row: 40x20 shows 40 columns and 19 rows, while 40x40 still shows all 30 because 39
// rows remain. At 1x1 the notice leaves no row for the console.
TEST_P(ScreenLayoutTest, ShowsWhatFits) {
  const LayoutCase& layout = GetParam();
  const ScreenLayout got = layoutFor(47, 30, layout.terminalColumns, layout.terminalRows);
  EXPECT_EQ(got.columns, layout.expected.columns);
  EXPECT_EQ(got.rows, layout.expected.rows);
  EXPECT_EQ(got.notice, layout.expected.notice);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenLayoutTest,
                         ::testing::Values(LayoutCase{"Larger", 80, 30, {47, 30, false}},
                                           LayoutCase{"Exact", 47, 30, {47, 30, false}},
                                           LayoutCase{"Smaller", 40, 20, {40, 19, true}},
                                           LayoutCase{"TooLow", 80, 20, {47, 19, true}},
                                           LayoutCase{"TooNarrow", 40, 40, {40, 30, true}},
                                           LayoutCase{"OneRowOnlyNotice", 1, 1, {1, 0, true}}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                           return info.param.name;
                         });

// The text is 39 characters long, so it fits whole in 40 columns. The returned length leaves out
// the terminating zero.
TEST(EnlargeNoticeTest, SaysTheSizeNeededAndTheSizeNow) {
  char notice[128];
  const std::size_t length = enlargeNotice(notice, sizeof notice, 47, 30, 40, 20);
  EXPECT_EQ(std::string(notice, length), "Enlarge the window to 47x30 (now 40x20)");
}

// Ten columns and the terminating zero fill the 11 bytes exactly, and the returned length is that
// of the cut text.
TEST(EnlargeNoticeTest, IsCutToTheTerminalWidth) {
  char notice[11];
  const std::size_t length = enlargeNotice(notice, sizeof notice, 47, 30, 10, 20);
  EXPECT_EQ(std::string(notice, length), "Enlarge th");
  EXPECT_EQ(notice[length], '\0');
}

}  // namespace
}  // namespace termconsole
