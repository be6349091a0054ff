// Terminal types that the host's terminfo may not know (a remote host reached over ssh often lacks
// the entry of the terminal on the near end), and the entries to draw them with instead.
#pragma once

namespace termconsole {

// The entries to try, in order, for the terminal type `term` when terminfo does not know it:
// xterm-256color, then xterm, for the families that follow xterm (xterm-*, *-256color, *-direct,
// kitty, wezterm, foot, ghostty, alacritty and the like); screen-256color, then screen, for screen
// and tmux. nullptr-terminated; no entry (a lone nullptr) for any other type.
const char* const* fallbackTerminalTypes(const char* term);

}  // namespace termconsole
