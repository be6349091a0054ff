// What the network room asks of the system where systems differ, in one place: sockets and the
// connections accepted on them, non-blocking and close-on-exec from the start; sends that never
// raise SIGPIPE; the socket calls whose types, names or errors differ between POSIX and Winsock;
// random bytes; the machine's interface addresses (local_addresses.h). On POSIX systems
// (platform_calls.cpp) each takes the system's own call where the build found it
// (cmake/PlatformCalls.cmake), and otherwise a path of POSIX calls alone; on Windows
// (platform_calls_windows.cpp) Winsock 2's, started on first use and cleaned up at exit.
//
// Errors are errno values on every system: where a call fails, lastError() says why, and Winsock's
// codes that the room tells apart (EINTR, EWOULDBLOCK, EAFNOSUPPORT, EADDRNOTAVAIL) come as those;
// errorText() says any of them in words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform_sockets.h"

namespace quelmora::network::platform {

// A new socket as socket(2) makes it, non-blocking and close-on-exec, that never raises SIGPIPE;
// kNoSocket when there is none.
SocketHandle openSocket(int family, int type, int protocol);

// The next connection waiting on the listening socket `listening`, as accept(2) takes it, with
// its address in `peer`; non-blocking and close-on-exec, and it never raises SIGPIPE. kNoSocket
// when none waits (EWOULDBLOCK) or it went before it could be taken.
SocketHandle acceptConnection(SocketHandle listening, sockaddr_storage& peer);

// Closes the socket.
void closeSocket(SocketHandle socket);
// Tells the peer that nothing more will be sent (shutdown for writing).
void shutdownSending(SocketHandle socket);

// Sets the socket option `option` of `level` to `value`, as setsockopt(2) with an int; false when
// the system refused it.
bool setOption(SocketHandle socket, int level, int option, int value);
// Lets a listener started again at once bind its port, whatever the last one left in TIME_WAIT,
// where the system needs to be told (POSIX's SO_REUSEADDR; Windows binds such a port anyway, and
// its SO_REUSEADDR would let another program take the port from the host).
void allowQuickRebind(SocketHandle socket);

// Sends as send(2) does on a socket made by openSocket or acceptConnection, except that a peer
// that has gone is an error (EPIPE, or ECONNRESET) and never a SIGPIPE; a SIGPIPE that anyone
// sends the program still arrives. -1 on failure.
std::ptrdiff_t sendSome(SocketHandle socket, const void* bytes, std::size_t size);
// Receives as recv(2) does: the bytes taken, 0 when the peer closed its end, -1 on failure.
std::ptrdiff_t receiveSome(SocketHandle socket, void* buffer, std::size_t capacity);

// Waits as poll(2) does for the `count` sockets of `sockets`, `timeout` milliseconds at most (-1:
// no limit): how many are ready, 0 when the time passed, -1 on failure.
int pollSockets(pollfd* sockets, std::size_t count, int timeout);

// Begins connecting `socket` to `address`: 0 when it is connected already, EINPROGRESS while it is
// being made (finish with waitConnected and connectionError), otherwise why it failed.
int startConnecting(SocketHandle socket, const sockaddr* address, socklen_t length);
// Waits up to `timeout` milliseconds for the connection begun on `socket` to be made or to fail:
// 1 when it is either, 0 when the time passed, -1 on failure.
int waitConnected(SocketHandle socket, int timeout);
// The outcome of the connection begun on `socket`: 0 when made, else why it failed.
int connectionError(SocketHandle socket);

// Looks up `host` and the numeric `service` as getaddrinfo(3) does: 0 with `found` set (for
// freeaddrinfo), else a status that lookUpErrorText() says in words.
int lookUp(const char* host, const char* service, const addrinfo& hints, addrinfo*& found);
std::string lookUpErrorText(int status);

// Why the last socket call failed, as an errno value.
int lastError();
// `error`, an errno value from lastError() or the connection's calls, in words.
std::string errorText(int error);

// Fills `bytes` from the system's random source; false when it gives none.
bool randomBytes(std::uint8_t* bytes, std::size_t size);

}  // namespace quelmora::network::platform
