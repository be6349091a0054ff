// The wait for keys and signals: ppoll where the system has it, else poll and a self-pipe.
#include "platform_wait.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>

#include "terminal_input.h"

namespace termconsole::platform_wait {

#ifdef QUELMORA_HAVE_PPOLL

bool prepare() {
  return true;
}

void release() {}

void signalRecorded() {}

int waitFor(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t& recorded,
            bool (*pending)()) {
  sigset_t outside;
  sigprocmask(SIG_BLOCK, &recorded, &outside);
  int result = -1;
  errno = EINTR;
  if (!pending()) {
    sigset_t during = outside;
    for (int signal = 1; signal < NSIG; ++signal) {
      if (sigismember(&recorded, signal) == 1) sigdelset(&during, signal);
    }
    result = ppoll(fds, count, timeout, &during);
  }
  const int error = errno;
  sigprocmask(SIG_SETMASK, &outside, nullptr);
  errno = error;
  return result;
}

#else

namespace {

// The self-pipe's ends, both non-blocking and close-on-exec; -1 while there is none.
std::atomic<int> wakeReadEnd{-1};
std::atomic<int> wakeWriteEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "signal handlers read the write end");

// The descriptors one wait takes, its pipe aside.
constexpr nfds_t kMostWaited = InputWait::kMostDescriptors;
constexpr long kNanosecondsPerMillisecond = 1000000;
constexpr long kMillisecondsPerSecond = 1000;

bool closeOnExecNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags != -1 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 &&
         fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

// poll's timeout for `timeout`, rounded up so that the wait never ends early.
int pollMilliseconds(const timespec* timeout) {
  if (timeout == nullptr) return -1;
  if (timeout->tv_sec >= INT_MAX / kMillisecondsPerSecond) return INT_MAX;
  const long rest =
      (timeout->tv_nsec + kNanosecondsPerMillisecond - 1) / kNanosecondsPerMillisecond;
  return static_cast<int>(timeout->tv_sec * kMillisecondsPerSecond + rest);
}

// Empties the pipe: the signals it stood for are in the record.
void drain(int fd) {
  char bytes[64];
  while (read(fd, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

bool prepare() {
  int ends[2];
  if (pipe(ends) != 0) return false;
  if (!closeOnExecNonBlocking(ends[0]) || !closeOnExecNonBlocking(ends[1])) {
    const int error = errno;
    close(ends[0]);
    close(ends[1]);
    errno = error;
    return false;
  }
  wakeReadEnd.store(ends[0]);
  wakeWriteEnd.store(ends[1]);
  return true;
}

void release() {
  // The write end first: a handler that runs meanwhile finds no pipe rather than a closed one.
  const int writeEnd = wakeWriteEnd.exchange(-1);
  if (writeEnd != -1) close(writeEnd);
  const int readEnd = wakeReadEnd.exchange(-1);
  if (readEnd != -1) close(readEnd);
}

void signalRecorded() {
  const int fd = wakeWriteEnd.load();
  if (fd == -1) return;
  const int error = errno;
  const char byte = 0;
  // A full pipe (EAGAIN) is readable already, which is all the wait needs.
  [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
  errno = error;
}

int waitFor(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t& recorded,
            bool (*pending)()) {
  if (count > kMostWaited) {
    errno = EINVAL;
    return -1;
  }
  pollfd waited[kMostWaited + 1];
  for (nfds_t i = 0; i < count; ++i) waited[i] = fds[i];
  pollfd& pipe = waited[count];
  pipe = {wakeReadEnd.load(), POLLIN, 0};
  // The recorded signals may come at any moment of the wait: each writes the pipe, so the look at
  // the record below, or else poll, sees it.
  sigset_t outside;
  sigprocmask(SIG_UNBLOCK, &recorded, &outside);
  int result = -1;
  errno = EINTR;
  if (!pending()) result = poll(waited, count + 1, pollMilliseconds(timeout));
  int error = errno;
  if (result > 0 && pipe.revents != 0) {
    result = -1;
    error = EINTR;
  }
  // A byte left from a signal already taken only wakes one wait early.
  if (result < 0 && error == EINTR && pipe.fd != -1) drain(pipe.fd);
  for (nfds_t i = 0; i < count; ++i) fds[i].revents = waited[i].revents;
  sigprocmask(SIG_SETMASK, &outside, nullptr);
  errno = error;
  return result;
}

#endif

}  // namespace termconsole::platform_wait
