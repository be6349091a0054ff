// Every way out gives the terminal back: the game's end (through the exit handler), a terminal
// that has gone, a signal that ends the game, and a crash (the last-resort restore, prepared here
// while the screen is up).
#include <iostream>

#include "terminal_backend.h"
#include "terminal_signals.h"
#include "terminfo_text.h"

namespace termconsole {
namespace {

constexpr int kInputGoneExitStatus = 1;

void disarmLastResort(void*) {
  terminal_signals::disarmLastResort();
}

}  // namespace

void TerminalBackend::armLastResort() {
  ControlBytes<terminal_signals::kLastResortCapacity> restore;
  if (title_.stacked()) restore.append(TitleControls::kPopTitle);
  restore.appendCapability(CursesScreen::string("cnorm"));
  restore.appendCapability(CursesScreen::string("sgr0"));
  restore.appendCapability(CursesScreen::string("op"));
  restore.appendCapability(CursesScreen::string("rmcup"));
  terminal_signals::armLastResort(modes_.saved(), restore.data(), restore.size());
  session_.record("last resort armed", disarmLastResort, nullptr);
}

void TerminalBackend::leaveScreen(int depth) {
  onScreen_ = false;
  session_.undoTo(depth);
}

void TerminalBackend::endBySignal(int signal) {
  leaveScreen(0);
  terminal_signals::endBy(signal);
}

void TerminalBackend::inputGone() {
  leaveScreen(0);
  std::exit(kInputGoneExitStatus);
}

void TerminalBackend::finishAtExit() {
  TerminalBackend& self = instance();
  if (!self.onScreen_) return;
  std::cout.flush();
  self.repaint();
  self.leaveScreen(0);
}

}  // namespace termconsole
