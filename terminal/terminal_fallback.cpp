// Which terminfo entries stand in for a terminal type the host does not know.
#include "terminal_fallback.h"

#include <cstring>

namespace termconsole {
namespace {

constexpr const char* kXtermEntries[] = {"xterm-256color", "xterm", nullptr};
constexpr const char* kScreenEntries[] = {"screen-256color", "screen", nullptr};
constexpr const char* kNoEntries[] = {nullptr};

// Terminals that follow xterm, by the name their own entries start with.
constexpr const char* kXtermFollowers[] = {
    "xterm", "kitty",  "wezterm", "foot",    "ghostty", "alacritty", "contour",
    "rio",   "mintty", "iterm2",  "konsole", "gnome",   "vte",       "st",
};
// What the entries of xterm's followers end with: their colour models.
constexpr const char* kXtermSuffixes[] = {"-256color", "-direct", "-truecolor"};
constexpr const char* kScreenNames[] = {"screen", "tmux"};

// Whether `term` is `name`, or `name` and a variant after '-' or '.' ("foot-direct",
// "screen.xterm-256color").
bool named(const char* term, const char* name) {
  const std::size_t length = std::strlen(name);
  if (std::strncmp(term, name, length) != 0) return false;
  return term[length] == '\0' || term[length] == '-' || term[length] == '.';
}

bool endsWith(const char* term, const char* suffix) {
  const std::size_t length = std::strlen(term);
  const std::size_t suffixLength = std::strlen(suffix);
  return length > suffixLength && std::strcmp(term + length - suffixLength, suffix) == 0;
}

template <std::size_t Size>
bool anyNamed(const char* term, const char* const (&names)[Size]) {
  for (const char* name : names) {
    if (named(term, name)) return true;
  }
  return false;
}

}  // namespace

const char* const* fallbackTerminalTypes(const char* term) {
  if (term == nullptr) return kNoEntries;
  // screen and tmux first: tmux-256color ends as the followers of xterm do.
  if (anyNamed(term, kScreenNames)) return kScreenEntries;
  if (anyNamed(term, kXtermFollowers)) return kXtermEntries;
  for (const char* suffix : kXtermSuffixes) {
    if (endsWith(term, suffix)) return kXtermEntries;
  }
  return kNoEntries;
}

}  // namespace termconsole
