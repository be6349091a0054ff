#include "terminal_session.h"

namespace termconsole {

bool TerminalSession::record(const char* what, Undo undo, void* context) {
  if (depth_ == kMaxChanges) {
    undo(context);
    return false;
  }
  changes_[depth_++] = {what, undo, context};
  return true;
}

void TerminalSession::undoTo(int depth) {
  while (depth_ > depth && depth_ > 0) {
    // Popped before it runs: an undo that ends the process, or runs into a signal, is not run
    // twice.
    const Change change = changes_[--depth_];
    change.undo(change.context);
  }
}

}  // namespace termconsole
