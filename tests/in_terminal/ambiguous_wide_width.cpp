// Ambiguous-wide terminal widths, from the ranges the locale of the tmux server was built with.
#include "ambiguous_wide_width.h"

#include <fstream>
#include <utility>
#include <vector>

#include "pane_capture.h"

namespace quelmora::terminal_testing {
namespace {

using Range = std::pair<char32_t, char32_t>;  // first and last code point

const std::vector<Range>& wideRanges() {
  static const std::vector<Range> ranges = [] {
    std::vector<Range> read;
    std::ifstream file(ambiguousWideLocaleDirectory() + "/wide-ranges");
    unsigned long first = 0;
    unsigned long last = 0;
    while (file >> std::hex >> first >> last) {
      read.emplace_back(static_cast<char32_t>(first), static_cast<char32_t>(last));
    }
    return read;
  }();
  return ranges;
}

}  // namespace

int ambiguousWideTerminalWidth(char32_t character) {
  for (const Range& range : wideRanges()) {
    if (character >= range.first && character <= range.second) return 2;
  }
  return utf8TerminalWidth(character);
}

std::string ambiguousWideLocaleDirectory() {
  return QUELMORA_AMBIGUOUS_WIDE_LOCALE;
}

}  // namespace quelmora::terminal_testing
