// Character widths on a GBK terminal: two columns for every character GBK writes in two bytes,
// as the console and the game's screen map count them. The tmux server of a GBK case counts so
// too, from the locale that make-gbk-width-locale builds.
#pragma once

#include <string>

namespace quelmora::terminal_testing {

// Two for a character of two GBK bytes, else its width in UTF-8.
int gbkTerminalWidth(char32_t character);

// The directory of the locale that gives tmux these widths (for LOCPATH).
std::string gbkWidthLocaleDirectory();

}  // namespace quelmora::terminal_testing
