#include "terminal_signals.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "write_all.h"

namespace termconsole::terminal_signals {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kJobSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kHandled =
    std::size(kEndingSignals) + std::size(kJobSignals) + std::size(kCrashSignals);
constexpr int kFirstSignalExitStatus = 128;

// Written by the handlers, read and cleared by the key-reading loop.
std::atomic<int> pendingEnding{0};
std::atomic<bool> pendingStop{false};
std::atomic<bool> pendingContinued{false};
std::atomic<bool> pendingResize{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "signal handlers may only touch lock-free atomics");

// The handlers that were in place before, by position in `handledSignals`.
int handledSignals[kHandled];
struct sigaction previous[kHandled];
std::size_t installed = 0;

// The last-resort restore, filled before it is armed.
volatile std::sig_atomic_t lastResortArmed = 0;
termios lastResortModes;
char lastResortBytes[kLastResortCapacity];
std::size_t lastResortCount = 0;

void recordSignal(int signal) {
  if (signal == SIGTSTP) {
    pendingStop.store(true);
  } else if (signal == SIGCONT) {
    pendingContinued.store(true);
  } else if (signal == SIGWINCH) {
    pendingResize.store(true);
  } else {
    int none = 0;
    pendingEnding.compare_exchange_strong(none, signal);
  }
}

const struct sigaction* previousAction(int signal) {
  for (std::size_t i = 0; i < installed; ++i) {
    if (handledSignals[i] == signal) return &previous[i];
  }
  return nullptr;
}

void lastResort(int signal, siginfo_t* info, void*) {
  if (lastResortArmed != 0) {
    lastResortArmed = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &lastResortModes);
    writeAll(STDOUT_FILENO, lastResortBytes, lastResortCount);
  }
  // Hand the signal to whoever handled it before (the default action, or a sanitizer's report).
  if (const struct sigaction* before = previousAction(signal)) sigaction(signal, before, nullptr);
  // A fault made by the program happens again when the handler returns; a signal that was sent is
  // sent again, and arrives as soon as this handler returns.
  if (info == nullptr || info->si_code <= 0) raise(signal);
}

void installOne(int signal, struct sigaction& action) {
  handledSignals[installed] = signal;
  sigaction(signal, &action, &previous[installed]);
  ++installed;
}

void restorePrevious(void*) {
  while (installed > 0) {
    --installed;
    sigaction(handledSignals[installed], &previous[installed], nullptr);
  }
}

void unblock(int signal) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace

void install(TerminalSession& session) {
  struct sigaction recording = {};
  recording.sa_handler = recordSignal;
  sigemptyset(&recording.sa_mask);
  // No SA_RESTART: a wait or a blocking read returns, and the key loop looks at the record.
  recording.sa_flags = 0;
  for (int signal : kEndingSignals) installOne(signal, recording);
  for (int signal : kJobSignals) installOne(signal, recording);

  struct sigaction crash = {};
  crash.sa_sigaction = lastResort;
  sigfillset(&crash.sa_mask);
  crash.sa_flags = SA_SIGINFO;
  for (int signal : kCrashSignals) installOne(signal, crash);

  if (!session.record("signal handlers installed", restorePrevious, nullptr))
    restorePrevious(nullptr);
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

int waitFor(pollfd& fd, const timespec* timeout) {
  sigset_t recorded;
  sigemptyset(&recorded);
  for (int signal : kEndingSignals) sigaddset(&recorded, signal);
  for (int signal : kJobSignals) sigaddset(&recorded, signal);
  sigset_t outside;
  sigprocmask(SIG_BLOCK, &recorded, &outside);
  int result = -1;
  errno = EINTR;
  if (!anyPending()) {
    sigset_t during = outside;
    for (int signal : kEndingSignals) sigdelset(&during, signal);
    for (int signal : kJobSignals) sigdelset(&during, signal);
    result = ppoll(&fd, 1, timeout, &during);
  }
  const int error = errno;
  sigprocmask(SIG_SETMASK, &outside, nullptr);
  errno = error;
  return result;
}

void endBy(int signal) {
  struct sigaction defaultAction = {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  sigaction(signal, &defaultAction, nullptr);
  unblock(signal);
  raise(signal);
  // Only a signal whose default is to go on (none of the ending ones) gets here.
  std::_Exit(kFirstSignalExitStatus + signal);
}

void stopProcess() {
  struct sigaction defaultAction = {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  struct sigaction ours;
  sigaction(SIGTSTP, &defaultAction, &ours);
  unblock(SIGTSTP);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
}

void armLastResort(const termios& modes, const char* bytes, std::size_t count) {
  lastResortArmed = 0;
  lastResortModes = modes;
  lastResortCount = count < kLastResortCapacity ? count : kLastResortCapacity;
  std::memcpy(lastResortBytes, bytes, lastResortCount);
  lastResortArmed = 1;
}

void disarmLastResort() {
  lastResortArmed = 0;
}

}  // namespace termconsole::terminal_signals
