// Waiting on the poll set, and deadlines as timeouts.
#include "poll_set.h"

#include <algorithm>
#include <limits>

#include "platform_calls.h"

namespace quelmora::network {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using std::chrono::seconds;

constexpr int kNoTimeout = -1;

}  // namespace

int pollTimeout(PollClock::time_point now, PollClock::time_point deadline) {
  if (deadline <= now) return 0;
  // 300 microseconds left becomes 1; cut down to 0, it would make a waiting loop spin until the
  // deadline.
  const milliseconds left = std::chrono::ceil<milliseconds>(deadline - now);
  // A wait too long for int, about 24.8 days, is capped, so poll may then return 0 before the
  // deadline.
  return static_cast<int>(
      std::min<milliseconds::rep>(left.count(), std::numeric_limits<int>::max()));
}

timespec timespecUntil(PollClock::time_point now, PollClock::time_point deadline) {
  if (deadline <= now) return {0, 0};
  const nanoseconds left = deadline - now;
  // The cast truncates, leaving under a second for the nanoseconds: 2.5 s gives {2, 500000000}.
  const seconds whole = std::chrono::duration_cast<seconds>(left);
  return {static_cast<time_t>(whole.count()), static_cast<long>((left - whole).count())};
}

std::size_t PollSet::add(SocketHandle fd, short events) {
  fds_.push_back({fd, events, 0});
  // The slot is an index, good until clear().
  return fds_.size() - 1;
}

int PollSet::wait(const PollClock::time_point* deadline) {
  // A failed poll may leave revents unwritten; ready() would then repeat the last wait's events.
  for (pollfd& fd : fds_) fd.revents = 0;
  const int timeout = deadline == nullptr ? kNoTimeout : pollTimeout(PollClock::now(), *deadline);
  return platform::pollSockets(fds_.data(), fds_.size(), timeout);
}

}  // namespace quelmora::network
