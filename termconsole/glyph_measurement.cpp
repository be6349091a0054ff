#include "glyph_measurement.h"

#include <curses.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cwchar>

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

void writeAll(const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

}  // namespace

void collectGlyphWidths(GlyphProbe& probe, TerminalReplies& replies,
                        TerminalReplies::Clock::time_point deadline, GlyphWidths& widths) {
  CursorReport report = {0, 0};
  while (!probe.complete() && replies.nextCursorReport(deadline, report)) probe.answer(report);
  probe.apply(widths);
}

void measureGlyphWidths() {
  GlyphProbe probe(GlyphWidths::kMeasurable, GlyphWidths::kMeasurableCount);
  char request[kRequestCapacity];
  const std::size_t length = probe.request(request, sizeof request, encodeInLocale);
  if (length == 0) return;
  // A first refresh clears the program's screen and sends all the library holds (the switch to
  // that screen among it), so that the glyphs land there.
  doupdate();
  writeAll(request, length);
  const auto deadline = TerminalReplies::Clock::now() + kGlyphMeasurePatience;
  // Nothing is drawn yet: reading keys must not refresh the screen again first.
  untouchwin(stdscr);
  LibraryReplies replies;
  collectGlyphWidths(probe, replies, deadline, terminalGlyphWidths());
}

}  // namespace termconsole
