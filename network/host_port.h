// The text of addresses and ports as players type and read them: HOST[:PORT] for join, with
// [IPv6]:PORT, a port for --port, and an address and port written back for the host to show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quelmora::network {

struct HostPort {
  std::string host;  // a name or an address, without brackets
  std::uint16_t port = 0;
};

// "HOST", "HOST:PORT", "[IPV6]", "[IPV6]:PORT", or an IPv6 address without brackets (then all of
// it is the host). The port, when given, is 1 to 65535; `defaultPort` otherwise. Nothing for an
// empty host, a bad port or unbalanced brackets.
std::optional<HostPort> parseHostPort(std::string_view text, std::uint16_t defaultPort);
// A port for --port: decimal digits, 0 to 65535 (0: any free port).
std::optional<std::uint16_t> parsePort(std::string_view text);
// "192.0.2.1:47019", "[2001:db8::1]:47019": what a friend types after join.
std::string endpointText(std::string_view address, std::uint16_t port);

}  // namespace quelmora::network
