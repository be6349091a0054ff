// The duel's lines below the board, in Chinese, at exact columns whatever the terminal makes of the
// stones: in UTF-8 where they are narrow, where the terminal draws them wide, and in GBK. Each side
// says who holds which stone and whose turn it is, the host's side where its friend joined from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel_in_tmux.h"

namespace quelmora::terminal_testing {
namespace {

// The duel's first two lines, below everything the game writes (its last row is 25).
constexpr int kWhoRow = 27;
constexpr int kStateRow = 28;

// A character expected at a column of a row.
struct At {
  int column;
  int row;
  const char* text;
};

// Whether every character is where it should be, with the pane when one is not.
::testing::AssertionResult shows(const TmuxSession& session, const std::vector<At>& cells) {
  std::string wrong;
  const bool held = session.waitFor([&] {
    const PaneGrid pane = session.capture();
    for (const At& at : cells) {
      if (pane.cell(at.column, at.row).text != at.text) {
        wrong = std::string("column ") + std::to_string(at.column) + " of row " +
                std::to_string(at.row) + " holds \"" + pane.cell(at.column, at.row).text +
                "\", not \"" + at.text + "\"";
        return false;
      }
    }
    return true;
  });
  if (held) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << "\n" << session.capture().toString();
}

class DuelLines : public ::testing::TestWithParam<const char*> {};

TEST_P(DuelLines, WhoHoldsWhichStoneAndWhoseTurnAtExactColumns) {
  const LocaleKind* locale = nullptr;
  for (const LocaleKind& kind : localeKinds()) {
    if (std::string(kind.name) == GetParam()) locale = &kind;
  }
  ASSERT_NE(locale, nullptr);
  if (const std::string why = duelUnavailable(*locale); !why.empty()) GTEST_SKIP() << why;
  auto host = startHost("", *locale);
  const int port = hostPort(*host);
  ASSERT_NE(port, 0) << host->capture().toString();
  auto joiner = startJoiner(port, kJoinCode, *locale);
  ASSERT_TRUE(waitForMenu(*host));
  ASSERT_TRUE(waitForMenu(*joiner));
  host->sendKeys({"1"});

  // "你执○  朋友执×  来自 127.0.0.1" and "轮到你下：○"; each stone two columns, two blanks after.
  EXPECT_TRUE(shows(*host, {{0, kWhoRow, "你"},
                            {4, kWhoRow, "○"},
                            {8, kWhoRow, "朋"},
                            {14, kWhoRow, "×"},
                            {18, kWhoRow, "来"},
                            {23, kWhoRow, "1"},
                            {0, kStateRow, "轮"},
                            {4, kStateRow, "你"},
                            {10, kStateRow, "○"}}));
  // "你执×  主机执○  127.0.0.1:PORT" and "轮到主机下：○".
  EXPECT_TRUE(shows(*joiner, {{0, kWhoRow, "你"},
                              {4, kWhoRow, "×"},
                              {8, kWhoRow, "主"},
                              {14, kWhoRow, "○"},
                              {18, kWhoRow, "1"},
                              {4, kStateRow, "主"},
                              {12, kStateRow, "○"}}));
  // The host's stone passes the turn: each line says so.
  host->sendKeys({"Enter"});
  EXPECT_TRUE(shows(*host, {{4, kStateRow, "朋"}, {12, kStateRow, "×"}}));
  EXPECT_TRUE(shows(*joiner, {{4, kStateRow, "你"}, {10, kStateRow, "×"}}));
}

INSTANTIATE_TEST_SUITE_P(Locales, DuelLines, ::testing::Values("Utf8", "Utf8AmbiguousWide", "Gbk"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
}  // namespace quelmora::terminal_testing
