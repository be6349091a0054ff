// Signals while the terminal is in the front end's hands. The handlers only record what arrived;
// the key-reading loop acts on the record (restore and end, suspend, repaint), since nothing else
// can safely be done inside a handler. They are installed without SA_RESTART, so that a blocking
// key read returns at once, and before the terminal library starts, so that it keeps them.
// Crashes get a last-resort restore made of async-signal-safe calls only.
#pragma once

#include <termios.h>

#include <cstddef>

#include "terminal_session.h"

namespace termconsole::terminal_signals {

// What the signals recorded since the last call ask for, most urgent first.
struct Pending {
  int ending;      // SIGINT, SIGTERM, SIGHUP or SIGQUIT, or 0: restore and end by it
  bool stop;       // SIGTSTP: suspend with the terminal restored
  bool continued;  // SIGCONT: the screen may have been drawn over while stopped
  bool any() const { return ending != 0 || stop || continued; }
};

// Installs the recording handlers and the crash handlers, and records in `session` how to put the
// previous handlers back.
void install(TerminalSession& session);

// The signals recorded since the last call; clears the record.
Pending takePending();

// Ends the process by `signal` with its default action, so that the parent sees that signal.
[[noreturn]] void endBy(int signal);

// Stops the process as Ctrl-Z does by default; returns once it is continued (fg).
void stopProcess();

// What a crash does before the default action: set back `modes` on standard input and write
// `bytes` (showing the cursor, resetting colours, leaving the alternate screen) to standard
// output. Copied, at most kLastResortCapacity bytes.
constexpr std::size_t kLastResortCapacity = 256;
void armLastResort(const termios& modes, const char* bytes, std::size_t count);
void disarmLastResort();

}  // namespace termconsole::terminal_signals
