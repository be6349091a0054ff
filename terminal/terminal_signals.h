// Signals while the terminal is in the front end's hands. The handlers only record what arrived;
// the key loop acts on the record (restore and end, suspend, repaint, resize), since nothing else
// can safely be done inside a handler. Which signals are blocked when: outside `waitFor` the signal
// mask stays as the game inherited it (as a rule nothing blocked), so a signal is recorded whenever
// it comes; `waitFor`, the key loop's wait, lets the recorded signals in while it waits and sees
// every one that arrives between its look at the record and the wait (platform_wait.h), and gives
// the mask back as it was; a recording handler runs with its own signal
// blocked, a crash handler with every signal; `endBy` and `stopUnlessContinued` unblock the one
// signal they raise. The handlers are installed without SA_RESTART, so that any other wait returns
// at once, and before the terminal library starts, so that it keeps them and leaves resizes to the
// front end. Crashes get a crash restore made of async-signal-safe calls only, and so does a signal
// that ends the game while a write to the terminal blocks (WriteUnderWay).
#pragma once

#include <poll.h>
#include <termios.h>
#include <time.h>

#include <cstddef>

#include "terminal_input.h"
#include "terminal_session.h"

namespace termconsole::terminal_signals {

// What the signals recorded since the last call ask for, most urgent first.
struct Pending {
  // A signal whose default action ends the process (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1...),
  // or 0: give the terminal back and end by it.
  int ending;
  bool stop;       // SIGTSTP, not followed by a SIGCONT: suspend with the terminal given back
  bool continued;  // SIGCONT: the screen may have been drawn over while stopped
  bool resized;    // SIGWINCH: the terminal has another size
  bool any() const { return ending != 0 || stop || continued || resized; }
};

// Installs the recording handlers and the crash handlers, ignores SIGXFSZ (a write past the file
// size limit then fails with EFBIG instead of ending the game), and records in `session` how to
// put back what was there before. A signal that was ignored when the game started stays ignored.
// False, with errno set and nothing installed, when the wait cannot be made ready (no descriptor
// left for its pipe).
bool install(TerminalSession& session);

// The signals recorded since the last call; clears the record.
Pending takePending();
// Whether any signal is recorded; leaves the record as it is.
bool anyPending();

// Waits like poll(2) for the `count` descriptors of `fds`, at most `timeout` (nullptr: without
// limit), unless a signal has been recorded or arrives meanwhile: -1 with errno EINTR then, for the
// caller to take it. The recorded signals are let in for the wait even when the game inherited
// them blocked; the signal mask is as it was on return.
int waitFor(pollfd* fds, nfds_t count, const timespec* timeout);

// The key input's wait, through the record above.
class RecordedSignalWait final : public InputWait {
 public:
  bool signalPending() const override { return anyPending(); }
  int wait(pollfd* fds, nfds_t count, const timespec* timeout) override {
    return waitFor(fds, count, timeout);
  }
};

// Ends the process by `signal` with its default action, so that the parent sees that signal.
[[noreturn]] void endBy(int signal);

// Stops the process as Ctrl-Z does by default, and returns once it is continued (fg) - unless a
// SIGCONT has come since the last `takePending`: then the stop it would undo is already undone.
void stopUnlessContinued();

// What a crash does before the default action, and an ending signal while a write to the terminal
// is under way: output the terminal has not taken and keys typed and not read are dropped,
// standard input and output get back their modes and file status flags, and `bytes` (showing the
// cursor, resetting colours, leaving the alternate screen, giving back the title) go to standard
// output as far as the terminal takes them at once. Nothing of it waits for the terminal.
constexpr std::size_t kCrashRestoreCapacity = 256;
struct CrashRestore {
  termios modes;
  int inputFlags;   // of standard input, as fcntl F_GETFL gave them
  int outputFlags;  // of standard output
  char bytes[kCrashRestoreCapacity];
  std::size_t count;
};
// Copies `restore`, and only then arms it, so that a crash never finds it half written. Arming it
// again replaces it.
void armCrashRestore(const CrashRestore& restore);
void disarmCrashRestore();

// A write to the terminal under way, for as long as the object lives (they may nest). A terminal
// that stops taking output (a pseudo-terminal whose other end is not read, a frozen ssh session)
// blocks the write for good: the terminal library retries it after every signal, so the key loop
// would never see the signal. An ending signal that comes meanwhile, or was recorded before and
// not yet acted on, therefore ends the game at once when the crash restore is armed: the terminal
// is given back from it, and the game ends by that signal.
class WriteUnderWay {
 public:
  WriteUnderWay();
  ~WriteUnderWay();
  WriteUnderWay(const WriteUnderWay&) = delete;
  WriteUnderWay& operator=(const WriteUnderWay&) = delete;
};

}  // namespace termconsole::terminal_signals
