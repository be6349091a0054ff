// The machine's own addresses, for the host to show its friend: those of the interfaces that are
// up, without loopback and IPv6 link-local ones unless there is nothing else.
#pragma once

#include <string>
#include <vector>

#include "platform_sockets.h"

namespace quelmora::network {

struct InterfaceAddress {
  std::string text;  // "192.0.2.1", "2001:db8::1"
  bool ipv6 = false;
  bool loopback = false;
  bool linkLocal = false;  // fe80::/10: useless without the interface's name
};

// The addresses to show, the host's IPv4 ones first: loopback and link-local ones only when no
// other is left. `ipv4Only`: the listener has no IPv6.
std::vector<std::string> addressesToShow(const std::vector<InterfaceAddress>& addresses,
                                         bool ipv4Only);
// The addresses of the machine's interfaces that are up, as the system lists them
// (platform_calls.cpp, platform_calls_windows.cpp); empty when it cannot.
std::vector<InterfaceAddress> interfaceAddresses();

// An interface's IPv4 or IPv6 `address` as the list above holds it; `loopback`: the interface's.
InterfaceAddress interfaceAddressOf(const sockaddr* address, bool loopback);

}  // namespace quelmora::network
