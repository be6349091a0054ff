// Signals that leave the game running: Ctrl-Z stops it with the terminal given back and takes the
// terminal again on fg; a resize, or a stop that could not be caught, draws everything again.
#include "terminal_backend.h"
#include "terminal_signals.h"

namespace termconsole {

void TerminalBackend::actOnSignals() {
  const terminal_signals::Pending pending = terminal_signals::takePending();
  if (pending.ending != 0) endBySignal(pending.ending);
  if (pending.stop) {
    suspend();
  } else if (pending.continued || pending.resized) {
    redrawAll();
  }
}

void TerminalBackend::suspend() {
  leaveScreen(handlersDepth_);
  while (true) {
    terminal_signals::stopUnlessContinued();
    // A signal sent while stopped (kill %1 sends SIGTERM, then SIGCONT) ends the game here, before
    // the screen comes back: the terminal is already given back.
    const terminal_signals::Pending whileStopped = terminal_signals::takePending();
    if (whileStopped.ending != 0) endBySignal(whileStopped.ending);
    if (!whileStopped.stop) break;  // else Ctrl-Z again before the screen came back
  }
  enterScreen();
  repaint();
}

void TerminalBackend::redrawAll() {
  screen_.takeTerminalSize();
  screen_.redrawAll();
  painter_.invalidate();
  repaint();
}

}  // namespace termconsole
