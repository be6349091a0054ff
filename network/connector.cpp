// Non-blocking connect, waited for with poll until the deadline.
#include "connector.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "platform_calls.h"
#include "poll_set.h"
#include "socket_io.h"

namespace quelmora::network {
namespace {

using Clock = std::chrono::steady_clock;

// Whether the connection on `fd`, begun, is made before `deadline`; else `error` says why.
bool finishConnect(int fd, Clock::time_point deadline, std::string& error) {
  while (true) {
    pollfd wait = {fd, POLLOUT, 0};
    const int ready = poll(&wait, 1, pollTimeout(Clock::now(), deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) {
      error = std::string("poll: ") + std::strerror(errno);
      return false;
    }
    if (ready == 0) {
      error = "no answer in time";
      return false;
    }
    int failure = 0;
    socklen_t length = sizeof failure;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &length) != 0) failure = errno;
    if (failure == 0) return true;
    error = std::strerror(failure);
    return false;
  }
}

}  // namespace

std::optional<SocketFd> connectTo(const std::string& host, std::uint16_t port,
                                  Clock::time_point deadline, std::string& error) {
  addrinfo hints = {};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  const int status = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
  if (status != 0) {
    error = host + ": " + gai_strerror(status);
    return std::nullopt;
  }
  std::optional<SocketFd> connected;
  for (const addrinfo* at = found; at != nullptr && !connected; at = at->ai_next) {
    SocketFd socket(platform::openSocket(at->ai_family, at->ai_socktype, at->ai_protocol));
    if (!socket.valid()) {
      error = std::string("socket: ") + std::strerror(errno);
      continue;
    }
    const int failure = ::connect(socket.get(), at->ai_addr, at->ai_addrlen) == 0 ? 0 : errno;
    // Interrupted, the connection goes on being made as when it is in progress.
    const bool underWay = failure == EINPROGRESS || failure == EINTR;
    if (failure == 0 || (underWay && finishConnect(socket.get(), deadline, error))) {
      sendAtOnce(socket.get());
      connected = std::move(socket);
    } else if (!underWay) {
      error = std::strerror(failure);
    }
    if (Clock::now() >= deadline) break;
  }
  freeaddrinfo(found);
  return connected;
}

}  // namespace quelmora::network
