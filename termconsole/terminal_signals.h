// Signals while the terminal is in the front end's hands. The handlers only record what arrived;
// the key loop acts on the record (restore and end, suspend, repaint, resize), since nothing else
// can safely be done inside a handler. The key loop waits through `waitFor`, which lets the
// signals in only during the wait, so that none can arrive between its look at the record and the
// wait. The handlers are installed without SA_RESTART, so that any other wait returns at once, and
// before the terminal library starts, so that it keeps them and leaves resizes to the front end.
// Crashes get a last-resort restore made of async-signal-safe calls only.
#pragma once

#include <poll.h>
#include <termios.h>
#include <time.h>

#include <cstddef>

#include "terminal_session.h"

namespace termconsole::terminal_signals {

// What the signals recorded since the last call ask for, most urgent first.
struct Pending {
  int ending;      // SIGINT, SIGTERM, SIGHUP or SIGQUIT, or 0: restore and end by it
  bool stop;       // SIGTSTP: suspend with the terminal restored
  bool continued;  // SIGCONT: the screen may have been drawn over while stopped
  bool resized;    // SIGWINCH: the terminal has another size
  bool any() const { return ending != 0 || stop || continued || resized; }
};

// Installs the recording handlers and the crash handlers, and records in `session` how to put the
// previous handlers back.
void install(TerminalSession& session);

// The signals recorded since the last call; clears the record.
Pending takePending();
// Whether any signal is recorded; leaves the record as it is.
bool anyPending();

// Waits like ppoll(2) for `fd`, at most `timeout` (nullptr: without limit), unless a signal has
// been recorded or arrives meanwhile: -1 with errno EINTR then, for the caller to take it.
int waitFor(pollfd& fd, const timespec* timeout);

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
