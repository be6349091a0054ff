// The host's listening socket: on one address or on every address of the machine (IPv6 and IPv4
// at once where the system has IPv6), on a given port or any free one, and accepting without ever
// blocking. Every descriptor is close-on-exec and non-blocking; a connection sends at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "remote_address.h"
#include "socket_fd.h"

namespace quelmora::network {

struct Accepted {
  SocketFd socket;
  AddressKey key;       // for the attempt limits
  std::string address;  // for the screen
};

class Listener {
 public:
  // Listens on `address` (a name or a numeric address; empty: every address of the machine) and
  // `port` (0: any free port). Nothing, with `error` saying why, when no socket could be bound.
  static std::optional<Listener> open(const std::string& address, std::uint16_t port,
                                      std::string& error);

  SocketHandle fd() const { return socket_.get(); }
  // The port bound: the one asked for, or the one the system chose for 0.
  std::uint16_t port() const { return port_; }
  // Whether it listens on every address of the machine rather than one.
  bool everyAddress() const { return everyAddress_; }

  // A connection waiting to be accepted, or nothing when none waits (or it went before it could
  // be taken). Never blocks.
  std::optional<Accepted> accept();

 private:
  Listener(SocketFd socket, std::uint16_t port, bool everyAddress)
      : socket_(std::move(socket)), port_(port), everyAddress_(everyAddress) {}

  SocketFd socket_;
  std::uint16_t port_ = 0;
  bool everyAddress_ = false;
};

}  // namespace quelmora::network
