// send(2) and recv(2) on non-blocking sockets.
#include "socket_io.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cerrno>

#include "platform_calls.h"

namespace quelmora::network {

SendOutcome sendQueued(int fd, OutgoingQueue& queue) {
  while (!queue.empty()) {
    // A peer that has gone is an error to handle, not a signal that ends the game.
    const ssize_t sent = platform::sendSome(fd, queue.data(), queue.size());
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return SendOutcome::Blocked;
    if (sent < 0) return SendOutcome::Failed;
    queue.consume(static_cast<std::size_t>(sent));
  }
  return SendOutcome::Sent;
}

Received receiveSome(int fd, std::uint8_t* buffer, std::size_t capacity) {
  while (true) {
    const ssize_t got = ::recv(fd, buffer, capacity, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return {Received::Status::Nothing, 0};
    if (got < 0) return {Received::Status::Failed, 0};
    if (got == 0) return {Received::Status::Closed, 0};
    return {Received::Status::Bytes, static_cast<std::size_t>(got)};
  }
}

void sendAtOnce(int fd) {
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

void closeConnection(SocketFd& socket) {
  if (!socket.valid()) return;
  ::shutdown(socket.get(), SHUT_WR);
  socket.reset();
}

}  // namespace quelmora::network
