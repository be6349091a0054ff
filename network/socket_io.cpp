// send(2) and recv(2) on non-blocking sockets.
#include "socket_io.h"

#include <cerrno>

#include "platform_calls.h"

namespace quelmora::network {

// Wraps the platform's send and receive calls, retrying interrupted ones and turning error codes
// into outcomes that tell the caller to wait, carry on or give up.
SendOutcome sendQueued(SocketHandle fd, OutgoingQueue& queue) {
  while (!queue.empty()) {
    // A peer that has gone is an error to handle, not a signal that ends the game.
    const std::ptrdiff_t sent = platform::sendSome(fd, queue.data(), queue.size());
    // The error code means something only after a failed call; 0 matches none of the cases below.
    const int error = sent < 0 ? platform::lastError() : 0;
    if (error == EINTR) continue;
    if (error == EAGAIN || error == EWOULDBLOCK) return SendOutcome::Blocked;
    if (sent < 0) return SendOutcome::Failed;
    // The socket may take only part: of 1000 bytes with 300 sent, 700 stay queued for the next
    // pass.
    queue.consume(static_cast<std::size_t>(sent));
  }
  return SendOutcome::Sent;
}

Received receiveSome(SocketHandle fd, std::uint8_t* buffer, std::size_t capacity) {
  while (true) {
    const std::ptrdiff_t got = platform::receiveSome(fd, buffer, capacity);
    const int error = got < 0 ? platform::lastError() : 0;
    if (error == EINTR) continue;
    if (error == EAGAIN || error == EWOULDBLOCK) return {Received::Status::Nothing, 0};
    if (got < 0) return {Received::Status::Failed, 0};
    if (got == 0) return {Received::Status::Closed, 0};
    return {Received::Status::Bytes, static_cast<std::size_t>(got)};
  }
}

void sendAtOnce(SocketHandle fd) {
  platform::setOption(fd, IPPROTO_TCP, TCP_NODELAY, 1);
}

void closeConnection(SocketFd& socket) {
  // The first call leaves the owner empty, so a second one does nothing.
  if (!socket.valid()) return;
  platform::shutdownSending(socket.get());
  socket.reset();
}

}  // namespace quelmora::network
