// The console's title written to the terminal, and the terminal's own title given back.
#include "window_title.h"

#include <unistd.h>

#include <cstring>

#include "write_all.h"

namespace termconsole {

// Clearing shownValid_ comes before the stack check, so a terminal without a title stack also gets
// its title written again at the next show.
void WindowTitle::enter(TerminalSession& session) {
  shownValid_ = false;
  if (!controls_.stacked) return;
  writeAll(STDOUT_FILENO, TitleControls::kPushTitle, sizeof TitleControls::kPushTitle - 1);
  session.record("title pushed", pop, this);
}

// An empty title is remembered but not written, so going from A to empty and back to A writes A
// again.
void WindowTitle::show(const char* gbkTitle) {
  if (shownValid_ && std::strcmp(gbkTitle, shown_) == 0) return;
  std::strncpy(shown_, gbkTitle, ScreenModel::kMaxTitleBytes);
  shownValid_ = true;
  if (gbkTitle[0] == '\0') return;
  char sequence[kTitleSequenceCapacity];
  const std::size_t length = titleSequence(sequence, sizeof sequence, controls_, gbkTitle);
  writeAll(STDOUT_FILENO, sequence, length);
}

void WindowTitle::pop(void*) {
  writeAll(STDOUT_FILENO, TitleControls::kPopTitle, sizeof TitleControls::kPopTitle - 1);
}

}  // namespace termconsole
