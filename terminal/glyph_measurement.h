// Measures on the terminal how wide it draws the board's glyphs, once at start-up.
#pragma once

#include <chrono>

#include "glyph_probe.h"
#include "terminal_replies.h"

namespace termconsole {

// How long the terminal has to answer. Terminals answer within milliseconds, but over a slow
// link or on a busy machine later; a terminal that never answers costs this once at start, and a
// glyph without an answer keeps the C library's width.
constexpr std::chrono::milliseconds kGlyphMeasurePatience{1000};

// Takes the answers to `probe`'s request from `replies` until every glyph has one or `deadline`
// passes, and records the widths in `widths`. Reports that are no answers are passed over.
void collectGlyphWidths(GlyphProbe& probe, TerminalReplies& replies,
                        TerminalReplies::Clock::time_point deadline, GlyphWidths& widths);

// With the terminal library started and nothing drawn yet: measures the measurable glyphs
// (GlyphWidths::kMeasurable) on the terminal, in the locale's encoding, reading the answers from
// `replies`, and records their widths in terminalGlyphWidths().
void measureGlyphWidths(TerminalReplies& replies);

}  // namespace termconsole
