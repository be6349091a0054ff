// The console's title on the terminal's window or tab: which control strings the terminal takes a
// title with, and the bytes that set one, in the locale's encoding.
#pragma once

#include <cstddef>

namespace termconsole {

struct TitleControls {
  const char* start;  // before the title text; nullptr when the terminal takes no title
  const char* end;    // after it
  // The terminal keeps a stack of titles: kPushTitle before the first title, kPopTitle when
  // leaving, give back the title it had before.
  bool stacked;

  static constexpr char kPushTitle[] = "\033[22;0t";
  static constexpr char kPopTitle[] = "\033[23;0t";
};

// Whether the terminal is xterm or one that follows it in what it takes besides terminfo (tmux,
// screen, rxvt; terminfo's XT flag): a title stack, bracketed pasting.
bool xtermLike(const char* terminalName, bool xtermFlag);

// xterm and the terminals that follow it take the title
// in an OSC 2 sequence and keep a title stack; a terminal with a status line (terminfo hs, tsl,
// fsl) takes it there. `statusLineStart` and `statusLineEnd` are nullptr unless the terminal has
// a status line.
TitleControls titleControls(const char* terminalName, bool xtermFlag, const char* statusLineStart,
                            const char* statusLineEnd);

// The capacity a title sequence may need: every title byte may become up to 4 bytes.
constexpr std::size_t kTitleSequenceCapacity = 1100;

// Writes into `out` the bytes that set the title `gbkTitle` (GBK bytes, zero-terminated): the
// start, the title in the locale's encoding without control characters (a character the locale
// cannot encode becomes "?"), and the end. Returns their length, or 0 when the terminal takes no
// title or the sequence does not fit in `capacity`.
std::size_t titleSequence(char* out, std::size_t capacity, const TitleControls& controls,
                          const char* gbkTitle);

}  // namespace termconsole
