// Binding, listening and accepting.
#include "listener.h"

#include <cerrno>

#include "platform_calls.h"
#include "socket_io.h"

namespace quelmora::network {
namespace {

// Connections the kernel keeps waiting for accept: a friend and a few strangers.
constexpr int kBacklog = 8;

// A socket of `family` bound to `address` and listening, or an invalid one with `error` and
// `failure` (the errno) set.
SocketFd bindAndListen(int family, const sockaddr* address, socklen_t length, bool dualStack,
                       std::string& error, int& failure) {
  // The error code is read first, because building the text or closing the socket could replace
  // it. The socket is reset last, and callers recognise the failure by its being invalid.
  const auto fail = [&](const char* what, SocketFd& socket) {
    failure = platform::lastError();
    error = std::string(what) + ": " + platform::errorText(failure);
    socket.reset();
  };
  SocketFd socket(platform::openSocket(family, SOCK_STREAM, 0));
  if (!socket.valid()) {
    fail("socket", socket);
    return socket;
  }
  // A host started again at once finds its port free, whatever the last game left in TIME_WAIT.
  platform::allowQuickRebind(socket.get());
  if (family == AF_INET6) {
    // The choice has to be made before bind. It is set both ways because systems differ in their
    // default: 0 lets the IPv6 socket take IPv4 connections as well, 1 keeps it to IPv6.
    platform::setOption(socket.get(), IPPROTO_IPV6, IPV6_V6ONLY, dualStack ? 0 : 1);
  }
  // listen is tried only after bind has succeeded. Either failure has already reset the socket
  // when the common return is reached.
  if (::bind(socket.get(), address, length) != 0) {
    fail("bind", socket);
  } else if (::listen(socket.get(), kBacklog) != 0) {
    fail("listen", socket);
  }
  return socket;
}

// Asks the socket itself, since a request for port 0 leaves the choice to the system. The storage
// is large enough for either family, and the port is converted from network byte order. Returns 0
// when the socket cannot be asked.
std::uint16_t boundPort(SocketHandle fd) {
  sockaddr_storage bound = {};
  socklen_t length = sizeof bound;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length) != 0) return 0;
  if (bound.ss_family == AF_INET6)
    return ntohs(reinterpret_cast<const sockaddr_in6*>(&bound)->sin6_port);
  return ntohs(reinterpret_cast<const sockaddr_in*>(&bound)->sin_port);
}

SocketFd listenEverywhere(std::uint16_t port, std::string& error) {
  sockaddr_in6 any6 = {};
  any6.sin6_family = AF_INET6;
  any6.sin6_addr = in6addr_any;
  any6.sin6_port = htons(port);
  int failure = 0;
  SocketFd socket = bindAndListen(AF_INET6, reinterpret_cast<const sockaddr*>(&any6), sizeof any6,
                                  true, error, failure);
  // Just these two errors, an unsupported family and an unavailable address, lead on to IPv4.
  // Others, such as a port already in use, are returned as they are, so the caller hears the real
  // reason.
  if (socket.valid() || (failure != EAFNOSUPPORT && failure != EADDRNOTAVAIL)) return socket;
  // A system without IPv6.
  sockaddr_in any4 = {};
  any4.sin_family = AF_INET;
  any4.sin_addr.s_addr = htonl(INADDR_ANY);
  any4.sin_port = htons(port);
  return bindAndListen(AF_INET, reinterpret_cast<const sockaddr*>(&any4), sizeof any4, false, error,
                       failure);
}

SocketFd listenOn(const std::string& address, std::uint16_t port, std::string& error) {
  addrinfo hints = {};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  // The service is already a number in text, so AI_NUMERICSERV keeps the lookup from searching for
  // a service name.
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  const int status = platform::lookUp(address.c_str(), service.c_str(), hints, found);
  if (status != 0) {
    error = address + ": " + platform::lookUpErrorText(status);
    return SocketFd();
  }
  SocketFd socket;
  int failure = 0;
  // A name can stand for several addresses. They are tried in the order the lookup gave, and the
  // first that binds and listens ends the loop. Each failure overwrites `error`, so when none
  // works the last reason remains; after a success `error` may still hold an earlier one, so go by
  // valid().
  for (const addrinfo* at = found; at != nullptr && !socket.valid(); at = at->ai_next) {
    socket = bindAndListen(at->ai_family, at->ai_addr, static_cast<socklen_t>(at->ai_addrlen),
                           false, error, failure);
  }
  // The list is freed only after the loop, because each `ai_addr` handed to bindAndListen belongs
  // to it.
  freeaddrinfo(found);
  return socket;
}

}  // namespace

std::optional<Listener> Listener::open(const std::string& address, std::uint16_t port,
                                       std::string& error) {
  const bool everyAddress = address.empty();
  SocketFd socket = everyAddress ? listenEverywhere(port, error) : listenOn(address, port, error);
  if (!socket.valid()) return std::nullopt;
  const std::uint16_t bound = boundPort(socket.get());
  return Listener(std::move(socket), bound, everyAddress);
}

std::optional<Accepted> Listener::accept() {
  sockaddr_storage peer = {};
  const SocketHandle fd = platform::acceptConnection(socket_.get(), peer);
  if (fd == kNoSocket) return std::nullopt;  // none waiting, or it was reset before it was taken
  sendAtOnce(fd);
  Accepted accepted;
  accepted.socket = SocketFd(fd);
  // The key and the text both come from the `peer` that accept filled in, so they describe the
  // same address without asking the socket again.
  accepted.key = addressKeyOf(peer);
  accepted.address = addressTextOf(peer);
  return accepted;
}

}  // namespace quelmora::network
