// What the network room asks of the system where systems differ, in one place: sockets and the
// connections accepted on them, non-blocking and close-on-exec from the start; sends that never
// raise SIGPIPE; random bytes; the machine's interface addresses (local_addresses.h). Each takes
// the system's own call where the build found it (cmake/PlatformCalls.cmake), and otherwise a path
// of POSIX calls alone. A system whose sockets are not POSIX's gets its path here too.
#pragma once

#include <sys/socket.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace quelmora::network::platform {

// A new socket as socket(2) makes it, non-blocking and close-on-exec, that never raises SIGPIPE;
// -1 with errno set when there is none.
int openSocket(int family, int type, int protocol);

// The next connection waiting on the listening socket `listening`, as accept(2) takes it, with
// its address in `peer`; non-blocking and close-on-exec, and it never raises SIGPIPE. -1 with
// errno set when none waits (EAGAIN) or it went before it could be taken.
int acceptConnection(int listening, sockaddr_storage& peer);

// Sends as send(2) does on a socket made by openSocket or acceptConnection, except that a peer
// that has gone is an error (EPIPE) and never a SIGPIPE; a SIGPIPE that anyone sends the program
// still arrives.
ssize_t sendSome(int fd, const void* bytes, std::size_t size);

// Fills `bytes` from the system's random source; false when it gives none.
bool randomBytes(std::uint8_t* bytes, std::size_t size);

}  // namespace quelmora::network::platform
