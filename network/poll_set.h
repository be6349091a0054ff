// The descriptors a program waits on at once (the terminal, the listener, the connections), as
// poll(2) takes them, and the time to a deadline as poll's timeout or a timespec. The program adds
// what it waits for each time round its loop, waits, and reads who is ready; a program that must
// also wake for signals hands fds() to a wait of its own that does.
#pragma once

#include <time.h>

#include <chrono>
#include <cstddef>
#include <vector>

#include "platform_sockets.h"

namespace quelmora::network {

using PollClock = std::chrono::steady_clock;

// Milliseconds from `now` to `deadline` for poll, rounded up so that a wake-up is never early; 0
// when the deadline has passed.
int pollTimeout(PollClock::time_point now, PollClock::time_point deadline);
// The same as a timespec.
timespec timespecUntil(PollClock::time_point now, PollClock::time_point deadline);

class PollSet {
 public:
  // Waits for `events` (POLLIN, POLLOUT) on `fd`; returns its slot, for ready().
  std::size_t add(SocketHandle fd, short events);
  void clear() { fds_.clear(); }

  // Waits until a descriptor is ready or `deadline` passes (nullptr: no deadline): how many are
  // ready, 0 when the deadline passed, -1 on failure (platform::lastError(): EINTR for a signal).
  int wait(const PollClock::time_point* deadline);
  // What poll reported for the slot: POLLIN, POLLOUT, POLLHUP, POLLERR...
  short ready(std::size_t slot) const { return fds_[slot].revents; }

  pollfd* fds() { return fds_.data(); }
  std::size_t size() const { return fds_.size(); }

 private:
  std::vector<pollfd> fds_;
};

}  // namespace quelmora::network
