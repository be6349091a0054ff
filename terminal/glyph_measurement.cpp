#include "glyph_measurement.h"

#include <curses.h>
#include <unistd.h>

#include <cstdlib>
#include <cwchar>

#include "write_all.h"

namespace termconsole {
namespace {

constexpr std::size_t kRequestCapacity = 512;

// The character in the locale's encoding, which is the terminal's.
std::size_t encodeInLocale(char32_t character, char* out) {
  if (MB_CUR_MAX > GlyphProbe::kMaxEncodedLength) return 0;
  std::mbstate_t state{};
  const std::size_t length = std::wcrtomb(out, static_cast<wchar_t>(character), &state);
  return length == static_cast<std::size_t>(-1) ? 0 : length;
}

}  // namespace

void collectGlyphWidths(GlyphProbe& probe, TerminalReplies& replies,
                        TerminalReplies::Clock::time_point deadline, GlyphWidths& widths) {
  CursorReport report = {0, 0};
  while (!probe.complete() && replies.nextCursorReport(deadline, report)) probe.answer(report);
  probe.apply(widths);
}

void measureGlyphWidths(TerminalReplies& replies) {
  GlyphProbe probe(GlyphWidths::kMeasurable, GlyphWidths::kMeasurableCount);
  char request[kRequestCapacity];
  const std::size_t length = probe.request(request, sizeof request, encodeInLocale);
  if (length == 0) return;
  // A first refresh clears the program's screen and sends all the library holds (the switch to
  // that screen among it), so that the glyphs land there.
  doupdate();
  writeAll(STDOUT_FILENO, request, length);
  const auto deadline = TerminalReplies::Clock::now() + kGlyphMeasurePatience;
  collectGlyphWidths(probe, replies, deadline, terminalGlyphWidths());
}

}  // namespace termconsole
