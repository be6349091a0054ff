// Moving bytes between a connection's queues and its non-blocking socket: as much as the socket
// takes or has now, never waiting, never raising SIGPIPE; and the end of a connection.
#pragma once

#include <cstddef>
#include <cstdint>

#include "outgoing_queue.h"
#include "socket_fd.h"

namespace quelmora::network {

enum class SendOutcome {
  Sent,     // the queue is empty
  Blocked,  // the socket is full: wait for POLLOUT and send the rest
  Failed,   // the connection is gone (reset, closed by the peer)
};
// Sends from the front of `queue` until it is empty or the socket takes no more.
SendOutcome sendQueued(SocketHandle fd, OutgoingQueue& queue);

struct Received {
  enum class Status {
    Bytes,    // `size` bytes in the buffer
    Nothing,  // nothing yet: wait for POLLIN
    Closed,   // the peer closed its end
    Failed,   // the connection is gone
  };
  Status status = Status::Nothing;
  std::size_t size = 0;
};
Received receiveSome(SocketHandle fd, std::uint8_t* buffer, std::size_t capacity);

// Sends each message as soon as it is written (TCP_NODELAY): a key's few bytes must not wait for
// the acknowledgement of the last frame, which a peer with nothing to say delays by tens of
// milliseconds.
void sendAtOnce(SocketHandle fd);

// Tells the peer nothing more will come, then closes: what is already sent still arrives.
void closeConnection(SocketFd& socket);

}  // namespace quelmora::network
