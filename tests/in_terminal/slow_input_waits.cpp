// Loaded into the game with LD_PRELOAD by the tests of signals that land at awkward moments, which
// chance alone hits rarely. Every wait for standard input (read, poll, ppoll, select, pselect)
// first sleeps for 300 ms, so that a signal sent meanwhile lands between the game's look at its
// signals and its wait; or, with QUELMORA_SLOW_WAITS=after-signal, a wait that a signal cut short
// sleeps before it returns, so that a second signal lands before the game has acted on the first.
#include <dlfcn.h>
#include <poll.h>
#include <sys/select.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr long kDelayNanoseconds = 300L * 1000 * 1000;

bool afterSignal() {
  static const bool after = [] {
    const char* when = getenv("QUELMORA_SLOW_WAITS");
    return when != nullptr && strcmp(when, "after-signal") == 0;
  }();
  return after;
}

// The whole delay, whatever signals arrive meanwhile.
void delay() {
  const int error = errno;
  timespec left = {kDelayNanoseconds / 1000000000L, kDelayNanoseconds % 1000000000L};
  while (clock_nanosleep(CLOCK_MONOTONIC, 0, &left, &left) == EINTR) {
  }
  errno = error;
}

bool watchesInput(const pollfd* fds, nfds_t count) {
  for (nfds_t i = 0; i < count; ++i) {
    if (fds[i].fd == STDIN_FILENO) return true;
  }
  return false;
}

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Runs `wait` with the delay on the side the test asked for, when `input` says the wait is for
// standard input.
template <typename Wait>
auto slowly(bool input, Wait wait) {
  if (input && !afterSignal()) delay();
  const auto result = wait();
  if (input && afterSignal() && result < 0 && errno == EINTR) delay();
  return result;
}

}  // namespace

extern "C" {

ssize_t read(int fd, void* bytes, size_t count) {
  static const auto real = next<ssize_t (*)(int, void*, size_t)>("read");
  return slowly(fd == STDIN_FILENO, [&] { return real(fd, bytes, count); });
}

int poll(pollfd* fds, nfds_t count, int timeout) {
  static const auto real = next<int (*)(pollfd*, nfds_t, int)>("poll");
  return slowly(watchesInput(fds, count), [&] { return real(fds, count, timeout); });
}

int ppoll(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask) {
  static const auto real =
      next<int (*)(pollfd*, nfds_t, const timespec*, const sigset_t*)>("ppoll");
  return slowly(watchesInput(fds, count), [&] { return real(fds, count, timeout, mask); });
}

int select(int count, fd_set* readable, fd_set* writable, fd_set* failed, timeval* timeout) {
  static const auto real = next<int (*)(int, fd_set*, fd_set*, fd_set*, timeval*)>("select");
  const bool input = readable != nullptr && FD_ISSET(STDIN_FILENO, readable);
  return slowly(input, [&] { return real(count, readable, writable, failed, timeout); });
}

int pselect(int count, fd_set* readable, fd_set* writable, fd_set* failed, const timespec* timeout,
            const sigset_t* mask) {
  static const auto real =
      next<int (*)(int, fd_set*, fd_set*, fd_set*, const timespec*, const sigset_t*)>("pselect");
  const bool input = readable != nullptr && FD_ISSET(STDIN_FILENO, readable);
  return slowly(input, [&] { return real(count, readable, writable, failed, timeout, mask); });
}

}  // extern "C"
