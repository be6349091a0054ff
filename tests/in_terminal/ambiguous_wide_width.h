// Character widths on a terminal that draws East Asian "ambiguous" characters ("─", "│", "○",
// "×"...) two columns wide, as many CJK terminals do, while the game runs in an ordinary UTF-8
// locale that counts them one. The tmux server of such a case counts so, from the locale that
// make-ambiguous-wide-locale builds, which also lists the characters it makes wide.
#pragma once

#include <string>

namespace quelmora::terminal_testing {

// Two for a character that locale makes wide, else its width in UTF-8.
int ambiguousWideTerminalWidth(char32_t character);

// The directory of the locale that gives tmux these widths (for LOCPATH).
std::string ambiguousWideLocaleDirectory();

}  // namespace quelmora::terminal_testing
