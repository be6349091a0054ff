// The network room's calls that differ between systems, on POSIX systems: accept4, SOCK_NONBLOCK |
// SOCK_CLOEXEC, MSG_NOSIGNAL and getrandom where the build found them; else socket, accept and
// fcntl, SIGPIPE kept off by SO_NOSIGPIPE or blocked around each send, and getentropy or
// /dev/urandom. The other socket calls are POSIX's own.
#include "platform_calls.h"

#include <fcntl.h>
#include <net/if.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#ifdef QUELMORA_HAVE_GETIFADDRS
#include <ifaddrs.h>
#endif
#if defined(QUELMORA_HAVE_GETRANDOM) || defined(QUELMORA_HAVE_GETENTROPY_SYS_RANDOM)
#include <sys/random.h>
#endif

#include "local_addresses.h"

// The system's own calls, each where all it needs was found.
#if defined(QUELMORA_HAVE_SOCK_NONBLOCK) && defined(QUELMORA_HAVE_SOCK_CLOEXEC)
#define QUELMORA_SOCKET_FLAGS 1
#endif
#if defined(QUELMORA_SOCKET_FLAGS) && defined(QUELMORA_HAVE_ACCEPT4)
#define QUELMORA_ACCEPT_WITH_FLAGS 1
#endif
#if defined(QUELMORA_HAVE_GETENTROPY) || defined(QUELMORA_HAVE_GETENTROPY_SYS_RANDOM)
#define QUELMORA_GETENTROPY 1
#endif

namespace quelmora::network {
namespace platform {
namespace {

#ifdef QUELMORA_SOCKET_FLAGS
constexpr bool kSocketFlags = true;
#else
constexpr bool kSocketFlags = false;
#endif
#ifdef QUELMORA_ACCEPT_WITH_FLAGS
constexpr bool kAcceptFlags = true;
#else
constexpr bool kAcceptFlags = false;
#endif

constexpr char kRandomDevice[] = "/dev/urandom";

// Makes the new socket `fd` what every socket of the room is: non-blocking, close-on-exec (unless
// `flagged` says the call that made it did both), without SIGPIPE. Returns `fd`, or -1 with errno
// set (and `fd` closed) when it cannot.
int madeReady(int fd, bool flagged) {
  if (fd < 0) return -1;
  bool ready = true;
  if (!flagged) {
    const int flags = fcntl(fd, F_GETFL);
    ready = flags != -1 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 &&
            fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
  }
#if defined(QUELMORA_HAVE_SO_NOSIGPIPE) && !defined(QUELMORA_HAVE_MSG_NOSIGNAL)
  const int on = 1;
  ready = ready && setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof on) == 0;
#endif
  if (ready) return fd;
  const int error = errno;
  close(fd);
  errno = error;
  return -1;
}

#if !defined(QUELMORA_HAVE_MSG_NOSIGNAL) && !defined(QUELMORA_HAVE_SO_NOSIGPIPE)
// send(2) with SIGPIPE blocked for this thread: the SIGPIPE a gone peer raises then waits, and is
// taken here before SIGPIPE is let in again. One that was waiting before is left to arrive.
// Ignoring SIGPIPE instead would take the handler of a program that acts on SIGPIPE (the terminal
// front end gives the terminal back) and lose a SIGPIPE sent meanwhile.
ssize_t sendWithSigpipeBlocked(int fd, const void* bytes, std::size_t size) {
  sigset_t sigpipe;
  sigemptyset(&sigpipe);
  sigaddset(&sigpipe, SIGPIPE);
  sigset_t before;
  pthread_sigmask(SIG_BLOCK, &sigpipe, &before);
  sigset_t waiting;
  sigpending(&waiting);
  const bool waitedBefore = sigismember(&waiting, SIGPIPE) == 1;
  const ssize_t sent = ::send(fd, bytes, size, 0);
  const int error = errno;
  if (sent < 0 && error == EPIPE && !waitedBefore) {
    sigpending(&waiting);
    int taken = 0;
    if (sigismember(&waiting, SIGPIPE) == 1) sigwait(&sigpipe, &taken);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  errno = error;
  return sent;
}
#endif

// Fills `bytes` from the random device.
bool fromDevice(std::uint8_t* bytes, std::size_t size) {
  const int fd = open(kRandomDevice, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = read(fd, bytes + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  return got == size;
}

}  // namespace

SocketHandle openSocket(int family, int type, int protocol) {
#ifdef QUELMORA_SOCKET_FLAGS
  type |= SOCK_NONBLOCK | SOCK_CLOEXEC;
#endif
  return madeReady(::socket(family, type, protocol), kSocketFlags);
}

SocketHandle acceptConnection(SocketHandle listening, sockaddr_storage& peer) {
  socklen_t length = sizeof peer;
  auto* address = reinterpret_cast<sockaddr*>(&peer);
#ifdef QUELMORA_ACCEPT_WITH_FLAGS
  return madeReady(::accept4(listening, address, &length, SOCK_NONBLOCK | SOCK_CLOEXEC),
                   kAcceptFlags);
#else
  return madeReady(::accept(listening, address, &length), kAcceptFlags);
#endif
}

void closeSocket(SocketHandle socket) {
  close(socket);
}

void shutdownSending(SocketHandle socket) {
  shutdown(socket, SHUT_WR);
}

bool setOption(SocketHandle socket, int level, int option, int value) {
  return setsockopt(socket, level, option, &value, sizeof value) == 0;
}

void allowQuickRebind(SocketHandle socket) {
  setOption(socket, SOL_SOCKET, SO_REUSEADDR, 1);
}

std::ptrdiff_t sendSome(SocketHandle fd, const void* bytes, std::size_t size) {
#if defined(QUELMORA_HAVE_MSG_NOSIGNAL)
  return ::send(fd, bytes, size, MSG_NOSIGNAL);
#elif defined(QUELMORA_HAVE_SO_NOSIGPIPE)
  // The socket was made with SO_NOSIGPIPE.
  return ::send(fd, bytes, size, 0);
#else
  return sendWithSigpipeBlocked(fd, bytes, size);
#endif
}

std::ptrdiff_t receiveSome(SocketHandle socket, void* buffer, std::size_t capacity) {
  return recv(socket, buffer, capacity, 0);
}

int pollSockets(pollfd* sockets, std::size_t count, int timeout) {
  return poll(sockets, static_cast<nfds_t>(count), timeout);
}

int startConnecting(SocketHandle socket, const sockaddr* address, socklen_t length) {
  return connect(socket, address, length) == 0 ? 0 : errno;
}

int waitConnected(SocketHandle socket, int timeout) {
  pollfd writable = {socket, POLLOUT, 0};
  return poll(&writable, 1, timeout);
}

int connectionError(SocketHandle socket) {
  int failure = 0;
  socklen_t length = sizeof failure;
  if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &failure, &length) != 0) return errno;
  return failure;
}

int lookUp(const char* host, const char* service, const addrinfo& hints, addrinfo*& found) {
  return getaddrinfo(host, service, &hints, &found);
}

std::string lookUpErrorText(int status) {
  return gai_strerror(status);
}

int lastError() {
  return errno;
}

std::string errorText(int error) {
  return std::strerror(error);
}

bool randomBytes(std::uint8_t* bytes, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
#if defined(QUELMORA_HAVE_GETRANDOM)
    const ssize_t n = getrandom(bytes + got, size - got, 0);
#elif defined(QUELMORA_GETENTROPY)
    // The most getentropy gives at once.
    constexpr std::size_t kEntropyChunk = 256;
    const std::size_t chunk = size - got < kEntropyChunk ? size - got : kEntropyChunk;
    const ssize_t n = getentropy(bytes + got, chunk) == 0 ? static_cast<ssize_t>(chunk) : -1;
#else
    errno = ENOSYS;
    const ssize_t n = -1;
#endif
    if (n < 0 && errno == EINTR) continue;
    // A kernel older than the call: the device gives the same bytes.
    if (n < 0) return errno == ENOSYS && fromDevice(bytes + got, size - got);
    got += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace platform

std::vector<InterfaceAddress> interfaceAddresses() {
  std::vector<InterfaceAddress> addresses;
#ifdef QUELMORA_HAVE_GETIFADDRS
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return addresses;
  for (const ifaddrs* at = list; at != nullptr; at = at->ifa_next) {
    if (at->ifa_addr == nullptr || (at->ifa_flags & IFF_UP) == 0) continue;
    const int family = at->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    addresses.push_back(interfaceAddressOf(at->ifa_addr, (at->ifa_flags & IFF_LOOPBACK) != 0));
  }
  freeifaddrs(list);
#endif
  // No POSIX call lists the interfaces: without getifaddrs the host shows no address.
  return addresses;
}

}  // namespace quelmora::network
