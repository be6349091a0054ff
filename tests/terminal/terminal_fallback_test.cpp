// Which terminfo entries stand in for a terminal type the host does not know.
#include "terminal_fallback.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace termconsole {
namespace {

struct FallbackCase {
  const char* term;
  const char* entries;  // the entries tried, in order, joined by blanks
};

void PrintTo(const FallbackCase& fallback, std::ostream* out) {
  *out << (fallback.term != nullptr ? fallback.term : "(none)");
}

std::string joined(const char* const* entries) {
  std::string text;
  for (; *entries != nullptr; ++entries) text += (text.empty() ? "" : " ") + std::string(*entries);
  return text;
}

class FallbackTest : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(FallbackTest, TriesTheFamilysEntries) {
  EXPECT_EQ(joined(fallbackTerminalTypes(GetParam().term)), GetParam().entries);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Types, FallbackTest, ::testing::Values(
    // Terminals that follow xterm, by name or by their colour model's suffix.
    FallbackCase{"xterm-kitty", "xterm-256color xterm"},
    FallbackCase{"xterm-ghostty", "xterm-256color xterm"},
    FallbackCase{"kitty", "xterm-256color xterm"},
    FallbackCase{"kitty-direct", "xterm-256color xterm"},
    FallbackCase{"wezterm", "xterm-256color xterm"},
    FallbackCase{"foot", "xterm-256color xterm"},
    FallbackCase{"foot-extra", "xterm-256color xterm"},
    FallbackCase{"ghostty", "xterm-256color xterm"},
    FallbackCase{"alacritty", "xterm-256color xterm"},
    FallbackCase{"st-256color", "xterm-256color xterm"},
    FallbackCase{"rxvt-unicode-256color", "xterm-256color xterm"},
    FallbackCase{"iterm2-direct", "xterm-256color xterm"},
    // screen and tmux.
    FallbackCase{"tmux-256color", "screen-256color screen"},
    FallbackCase{"tmux", "screen-256color screen"},
    FallbackCase{"screen.xterm-256color", "screen-256color screen"},
    // Anything else, and names that only begin like a family's.
    FallbackCase{"no-such-terminal", ""},
    FallbackCase{"vt100", ""},
    FallbackCase{"xtermish", ""},
    FallbackCase{"footer", ""},
    FallbackCase{"-256color", ""},
    FallbackCase{"", ""},
    FallbackCase{nullptr, ""}
));
// clang-format on

}  // namespace
}  // namespace termconsole
