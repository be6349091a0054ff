// The console's title on the terminal's window or tab: the terminal's own title saved first where
// the terminal keeps a stack of titles, the console's title written whenever it changes, and the
// terminal's own title given back on the way out.
#pragma once

#include "screen_model.h"
#include "terminal_session.h"
#include "title_controls.h"

namespace termconsole {

class WindowTitle {
 public:
  // How this terminal takes a title; once the terminal library has started.
  void configure(const TitleControls& controls) { controls_ = controls; }
  bool stacked() const { return controls_.stacked; }

  // Pushes the terminal's own title and records in `session` how to pop it; the console's title
  // is written again at the next `show`.
  void enter(TerminalSession& session);
  // Writes `gbkTitle` when it differs from the title shown.
  void show(const char* gbkTitle);

 private:
  static void pop(void* self);

  TitleControls controls_ = {nullptr, nullptr, false};
  char shown_[ScreenModel::kMaxTitleBytes + 1] = {};
  bool shownValid_ = false;
};

}  // namespace termconsole
