// Every way out gives the terminal back: the game's end (through the exit handler), a terminal
// that has gone, a signal that ends the game, and a crash or an ending signal while a write to the
// terminal blocks (the crash restore, prepared here while the screen is up).
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "control_bytes.h"
#include "program_name.h"
#include "terminal_backend.h"
#include "terminal_signals.h"

namespace termconsole {
namespace {

constexpr int kInputGoneExitStatus = 1;

// The front end that has taken the terminal, for the exit handler: the program's end through exit
// skips main's scope, where the front end lives.
TerminalBackend* live = nullptr;

void disarmCrashRestore(void*) {
  terminal_signals::disarmCrashRestore();
}

}  // namespace

void TerminalBackend::recordCrashRestore() {
  session_.record("crash restore armed", disarmCrashRestore, nullptr);
}

void TerminalBackend::armCrashRestore(Taken taken) {
  ControlBytes<terminal_signals::kCrashRestoreCapacity> bytes;
  if (taken == Taken::All && modes_.pastesBracketed()) {
    bytes.append(TerminalModes::kStopBracketingPastes);
  }
  if (taken == Taken::All && modes_.alternateScrollStopped()) {
    bytes.append(TerminalModes::kRestartAlternateScroll);
  }
  if (taken == Taken::All && title_.stacked()) bytes.append(TitleControls::kPopTitle);
  if (taken != Taken::Modes) {
    bytes.appendCapability(CursesScreen::string("cnorm"));
    bytes.appendCapability(CursesScreen::string("sgr0"));
    bytes.appendCapability(CursesScreen::string("op"));
    bytes.appendCapability(CursesScreen::string("rmcup"));
  }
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
  // A signal while these writes block ends the game at once: the crash restore is disarmed only
  // after them (recordCrashRestore).
  const terminal_signals::WriteUnderWay writing;
  session_.undoTo(depth);
}

void TerminalBackend::endBySignal(int signal) {
  // What the terminal has not taken yet would never be seen; dropped, it leaves room for the
  // bytes that give the terminal back, which then cannot block. (Not while suspended: the game
  // is then no longer the terminal's foreground job, and has nothing left to give back.)
  if (onScreen_) tcflush(STDOUT_FILENO, TCOFLUSH);
  leaveScreen(0);
  terminal_signals::endBy(signal);
}

void TerminalBackend::inputGone() {
  leaveScreen(0);
  std::exit(kInputGoneExitStatus);
}

void TerminalBackend::liveFrontEnd(TerminalBackend* frontEnd) {
  if (frontEnd != nullptr && live != nullptr && live != frontEnd) {
    std::fprintf(stderr, "%s: the terminal is already shown by another front end\n", programName());
    std::exit(1);
  }
  live = frontEnd;
}

TerminalBackend::~TerminalBackend() {
  restore();
  if (live == this) liveFrontEnd(nullptr);
}

void TerminalBackend::restore() {
  if (!onScreen_) return;
  std::cout.flush();
  repaint();
  leaveScreen(0);
}

void TerminalBackend::finishAtExit() {
  if (live != nullptr) live->restore();
}

}  // namespace termconsole
