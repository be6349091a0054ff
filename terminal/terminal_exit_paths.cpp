// Every way out gives the terminal back: the game's end (through the exit handler), a terminal
// that has gone, a signal that ends the game, and a crash (the crash restore, prepared here
// while the screen is up).
#include <cstring>
#include <iostream>

#include "control_bytes.h"
#include "terminal_backend.h"
#include "terminal_signals.h"

namespace termconsole {
namespace {

constexpr int kInputGoneExitStatus = 1;

void disarmCrashRestore(void*) {
  terminal_signals::disarmCrashRestore();
}

}  // namespace

void TerminalBackend::armCrashRestore() {
  prepareCrashRestore();
  session_.record("crash restore armed", disarmCrashRestore, nullptr);
}

void TerminalBackend::prepareCrashRestore() {
  ControlBytes<terminal_signals::kCrashRestoreCapacity> bytes;
  if (modes_.pastesBracketed()) bytes.append(TerminalModes::kStopBracketingPastes);
  if (modes_.alternateScrollStopped()) bytes.append(TerminalModes::kRestartAlternateScroll);
  if (title_.stacked()) bytes.append(TitleControls::kPopTitle);
  bytes.appendCapability(CursesScreen::string("cnorm"));
  bytes.appendCapability(CursesScreen::string("sgr0"));
  bytes.appendCapability(CursesScreen::string("op"));
  bytes.appendCapability(CursesScreen::string("rmcup"));
  terminal_signals::CrashRestore restore = {};
  restore.modes = modes_.saved();
  restore.inputFlags = modes_.inputFlags();
  restore.outputFlags = modes_.outputFlags();
  std::memcpy(restore.bytes, bytes.data(), bytes.size());
  restore.count = bytes.size();
  terminal_signals::armCrashRestore(restore);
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
