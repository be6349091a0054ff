// Character widths on a terminal that draws East Asian "ambiguous" characters ("─", "│", "○",
// "×"...) two columns wide, as many CJK terminals do, while the game runs in an ordinary UTF-8
// locale that counts them one. The tmux server of such a case counts so, from the locale that
// make-ambiguous-wide-locale builds.
#pragma once

#include <string>

namespace quelmora::terminal_testing {

// The width that locale gives the character.
int ambiguousWideTerminalWidth(char32_t character);

// The directory of the locale that gives tmux these widths (for LOCPATH).
std::string ambiguousWideLocaleDirectory();

}  // namespace quelmora::terminal_testing
