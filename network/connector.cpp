// Non-blocking connect, waited for with poll until the deadline.
#include "connector.h"

#include <cerrno>

#include "platform_calls.h"
#include "poll_set.h"
#include "socket_io.h"

namespace quelmora::network {
namespace {

using Clock = std::chrono::steady_clock;

// Whether the connection on `fd`, begun, is made before `deadline`; else `error` says why.
bool finishConnect(SocketHandle fd, Clock::time_point deadline, std::string& error) {
  while (true) {
    // The time left is worked out afresh on each turn, so interruptions do not stretch the
    // deadline.
    const int ready = platform::waitConnected(fd, pollTimeout(Clock::now(), deadline));
    // Taken at once, before another call can overwrite the system's last error.
    const int waitError = ready < 0 ? platform::lastError() : 0;
    if (waitError == EINTR) continue;
    if (ready < 0) {
      error = "poll: " + platform::errorText(waitError);
      return false;
    }
    if (ready == 0) {
      error = "no answer in time";
      return false;
    }
    // Poll also wakes for a connection that failed, so being ready proves nothing: the socket's
    // own error decides, and zero means connected.
    const int failure = platform::connectionError(fd);
    if (failure == 0) return true;
    error = platform::errorText(failure);
    return false;
  }
}

}  // namespace

std::optional<SocketFd> connectTo(const std::string& host, std::uint16_t port,
                                  Clock::time_point deadline, std::string& error) {
  addrinfo hints = {};
  // Both IPv4 and IPv6 addresses are wanted; the loop below tries them in the order the resolver
  // gives.
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  const int status = platform::lookUp(host.c_str(), service.c_str(), hints, found);
  if (status != 0) {
    error = host + ": " + platform::lookUpErrorText(status);
    return std::nullopt;
  }
  std::optional<SocketFd> connected;
  // `error` keeps the latest failure even when a later address connects, so it has meaning only
  // when nothing is returned.
  for (const addrinfo* at = found; at != nullptr && !connected; at = at->ai_next) {
    SocketFd socket(platform::openSocket(at->ai_family, at->ai_socktype, at->ai_protocol));
    if (!socket.valid()) {
      error = "socket: " + platform::errorText(platform::lastError());
      continue;
    }
    const int failure = platform::startConnecting(socket.get(), at->ai_addr,
                                                  static_cast<socklen_t>(at->ai_addrlen));
    // Interrupted, the connection goes on being made as when it is in progress.
    const bool underWay = failure == EINPROGRESS || failure == EINTR;
    // A connection made at once skips the wait. When the wait itself fails, finishConnect has
    // already filled `error`, which is why the branch below leaves that case out.
    if (failure == 0 || (underWay && finishConnect(socket.get(), deadline, error))) {
      sendAtOnce(socket.get());
      connected = std::move(socket);
    } else if (!underWay) {
      error = platform::errorText(failure);
    }
    // One deadline covers all the addresses. Testing it after an attempt means the first address
    // is tried even if the look-up used up the time.
    if (Clock::now() >= deadline) break;
  }
  // Freed only after the loop, which walks this list and passes its addresses to the connect call.
  freeaddrinfo(found);
  return connected;
}

}  // namespace quelmora::network
