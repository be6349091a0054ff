// Recording handlers, the race-free wait, ending by a signal, stopping, the crash handler, and
// ending at once while a write to the terminal blocks.
#include "terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform_wait.h"

namespace termconsole::terminal_signals {
namespace {

// The signals whose default action ends the process, besides the crashes below and the real-time
// signals; each gives the terminal back first.
constexpr int kEndingSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1,   SIGUSR2, SIGPIPE,
    SIGALRM,   SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGIO
    SIGIO,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};
constexpr int kJobSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};
// Faults of the program itself (or sent as if they were): only the crash restore is safe.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr int kFirstSignalExitStatus = 128;

// Written by the handlers, read and cleared by the key loop.
std::atomic<int> pendingEnding{0};
std::atomic<bool> pendingStop{false};
std::atomic<bool> pendingContinued{false};
std::atomic<bool> pendingResize{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "signal handlers may only touch lock-free atomics");

// The signals whose arrival is recorded: let in by waitFor while it waits even when the game
// inherited them blocked (platform_wait.h says how); elsewhere the signal mask is the one the game
// inherited.
sigset_t recorded;

// The dispositions that were in place before, by position in `changedSignals`.
int changedSignals[NSIG];
struct sigaction previous[NSIG];
std::size_t changed = 0;

// The crash restore: written while disarmed, then published by the release store of the
// flag, which the handler reads with acquire.
std::atomic<bool> crashRestoreArmed{false};
CrashRestore crashRestore;

// How many writes to the terminal are under way (WriteUnderWay objects alive).
std::atomic<int> writesUnderWay{0};

// Gives the terminal back from the crash restore, once, without waiting for the terminal: what it
// has not taken of the output is dropped, which leaves room for the restore's bytes, and those
// are written in non-blocking mode, as far as the terminal takes them. Async-signal-safe.
void restoreAtOnce() {
  if (!crashRestoreArmed.exchange(false, std::memory_order_acquire)) return;
  tcflush(STDOUT_FILENO, TCOFLUSH);
  tcflush(STDIN_FILENO, TCIFLUSH);
  // The modes at once, without waiting for output to drain.
  tcsetattr(STDIN_FILENO, TCSANOW, &crashRestore.modes);
  const int flags = fcntl(STDOUT_FILENO, F_GETFL);
  if (flags != -1) fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
  ssize_t written = -1;
  do {
    written = write(STDOUT_FILENO, crashRestore.bytes, crashRestore.count);
  } while (written < 0 && errno == EINTR);
  // Standard input and output are mostly one open terminal: both get their own flags back last.
  if (crashRestore.inputFlags != -1) fcntl(STDIN_FILENO, F_SETFL, crashRestore.inputFlags);
  if (crashRestore.outputFlags != -1) fcntl(STDOUT_FILENO, F_SETFL, crashRestore.outputFlags);
}

// Ends the game at once by `signal` when it has to be done here and now: a write to the terminal
// is under way, which may never return, and the crash restore can give the terminal back.
// Async-signal-safe.
void endAtOnceIfWriting(int signal) {
  if (signal == 0 || writesUnderWay.load() == 0 || !crashRestoreArmed.load()) return;
  restoreAtOnce();
  endBy(signal);
}

void recordSignal(int signal) {
  if (signal == SIGTSTP) {
    pendingStop.store(true);
  } else if (signal == SIGCONT) {
    // Continuing undoes a stop not yet made, as it undoes one made: SIGTSTP and SIGCONT sent back
    // to back leave the game running.
    pendingStop.store(false);
    pendingContinued.store(true);
  } else if (signal == SIGWINCH) {
    pendingResize.store(true);
  } else {
    int none = 0;
    pendingEnding.compare_exchange_strong(none, signal);
    endAtOnceIfWriting(pendingEnding.load());
  }
  platform_wait::signalRecorded();
}

const struct sigaction* previousAction(int signal) {
  for (std::size_t i = 0; i < changed; ++i) {
    if (changedSignals[i] == signal) return &previous[i];
  }
  return nullptr;
}

void crashed(int signal, siginfo_t* info, void*) {
  restoreAtOnce();
  // Hand the signal to whoever handled it before (the default action, or a sanitizer's report).
  if (const struct sigaction* before = previousAction(signal)) sigaction(signal, before, nullptr);
  // A fault made by the program happens again when the handler returns; a signal that was sent is
  // sent again, and arrives as soon as this handler returns.
  if (info == nullptr || info->si_code <= 0) raise(signal);
}

void change(int signal, const struct sigaction& action) {
  if (changed == static_cast<std::size_t>(NSIG)) return;
  changedSignals[changed] = signal;
  sigaction(signal, &action, &previous[changed]);
  ++changed;
}

bool ignored(int signal) {
  struct sigaction current;
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// Records `signal` from now on, unless it was ignored when the game started (nohup, a shell that
// ignores Ctrl-C in background jobs): what was ignored stays ignored.
void recordFromNowOn(int signal, const struct sigaction& recording) {
  if (signal != SIGCONT && signal != SIGWINCH && ignored(signal)) return;
  sigaddset(&recorded, signal);
  change(signal, recording);
}

void restorePrevious(void*) {
  while (changed > 0) {
    --changed;
    sigaction(changedSignals[changed], &previous[changed], nullptr);
  }
  platform_wait::release();
}

void unblock(int signal) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void setDefaultAction(int signal, struct sigaction* before) {
  struct sigaction defaultAction = {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  sigaction(signal, &defaultAction, before);
}

}  // namespace

bool install(TerminalSession& session) {
  if (!platform_wait::prepare()) return false;
  sigemptyset(&recorded);
  struct sigaction recording = {};
  recording.sa_handler = recordSignal;
  sigemptyset(&recording.sa_mask);
  // No SA_RESTART: a wait or a blocking read returns, and the key loop looks at the record.
  recording.sa_flags = 0;
  for (int signal : kEndingSignals) recordFromNowOn(signal, recording);
#ifdef SIGRTMIN
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) recordFromNowOn(signal, recording);
#endif
  for (int signal : kJobSignals) recordFromNowOn(signal, recording);

  struct sigaction crash = {};
  crash.sa_sigaction = crashed;
  sigfillset(&crash.sa_mask);
  crash.sa_flags = SA_SIGINFO;
  for (int signal : kCrashSignals) change(signal, crash);

  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  change(SIGXFSZ, ignore);

  session.record("signal handlers installed", restorePrevious, nullptr);
  return true;
}

Pending takePending() {
  Pending pending;
  pending.ending = pendingEnding.exchange(0);
  pending.stop = pendingStop.exchange(false);
  pending.continued = pendingContinued.exchange(false);
  pending.resized = pendingResize.exchange(false);
  return pending;
}

bool anyPending() {
  return pendingEnding.load() != 0 || pendingStop.load() || pendingContinued.load() ||
         pendingResize.load();
}

int waitFor(pollfd* fds, nfds_t count, const timespec* timeout) {
  return platform_wait::waitFor(fds, count, timeout, recorded, anyPending);
}

void endBy(int signal) {
  setDefaultAction(signal, nullptr);
  unblock(signal);
  raise(signal);
  // Only a signal whose default is to go on (none of the ending ones) gets here.
  std::_Exit(kFirstSignalExitStatus + signal);
}

void stopUnlessContinued() {
  if (pendingContinued.load()) return;
  struct sigaction ours;
  setDefaultAction(SIGTSTP, &ours);
  unblock(SIGTSTP);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
}

void armCrashRestore(const CrashRestore& restore) {
  crashRestoreArmed.store(false, std::memory_order_relaxed);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  crashRestore = restore;
  if (crashRestore.count > kCrashRestoreCapacity) crashRestore.count = kCrashRestoreCapacity;
  crashRestoreArmed.store(true, std::memory_order_release);
  endAtOnceIfWriting(pendingEnding.load());
}

void disarmCrashRestore() {
  crashRestoreArmed.store(false, std::memory_order_release);
}

WriteUnderWay::WriteUnderWay() {
  writesUnderWay.fetch_add(1);
  // A signal recorded before the write began would wait for the key loop, which the write may
  // never give back.
  endAtOnceIfWriting(pendingEnding.load());
}

WriteUnderWay::~WriteUnderWay() {
  writesUnderWay.fetch_sub(1);
}

}  // namespace termconsole::terminal_signals
