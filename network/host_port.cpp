// Parsing and writing HOST[:PORT].
#include "host_port.h"

namespace quelmora::network {
namespace {

constexpr std::uint32_t kLargestPort = 65535;
constexpr std::size_t kLongestPort = 5;
constexpr unsigned kDecimal = 10;

}  // namespace

// The length check comes before any arithmetic: at most five digits reach the loop, so `port`
// stays at or below 99999 and cannot overflow. The range is tested on the finished number: "65536"
// gets through the loop and is refused after it, "00080" gives 80, and "000080" is refused for its
// length.
std::optional<std::uint16_t> parsePort(std::string_view text) {
  if (text.empty() || text.size() > kLongestPort) return std::nullopt;
  std::uint32_t port = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    port = port * kDecimal + static_cast<std::uint32_t>(c - '0');
  }
  if (port > kLargestPort) return std::nullopt;
  return static_cast<std::uint16_t>(port);
}

std::optional<HostPort> parseHostPort(std::string_view text, std::uint16_t defaultPort) {
  HostPort result;
  result.port = defaultPort;
  std::string_view host = text;
  std::string_view port;
  bool hasPort = false;
  if (!text.empty() && text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = text.substr(1, close - 1);
    const std::string_view rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      port = rest.substr(1);
      hasPort = true;
    }
  } else if (const std::size_t colon = text.find(':');
             colon != std::string_view::npos &&
             text.find(':', colon + 1) == std::string_view::npos) {
    // Only a lone colon separates a port: "host:80" splits here, while "2001:db8::1" has several
    // and stays whole as the host, with the default port.
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    hasPort = true;
  }
  if (host.empty() || host.find_first_of("[] \t") != std::string_view::npos) return std::nullopt;
  if (hasPort) {
    const std::optional<std::uint16_t> parsed = parsePort(port);
    // parsePort accepts 0 for a listener, but nobody can join port 0. "host:" is refused here too,
    // since its empty port counts as given and does not fall back to the default.
    if (!parsed || *parsed == 0) return std::nullopt;
    result.port = *parsed;
  }
  result.host = std::string(host);
  return result;
}

std::string endpointText(std::string_view address, std::uint16_t port) {
  const bool ipv6 = address.find(':') != std::string_view::npos;
  std::string text = ipv6 ? "[" + std::string(address) + "]" : std::string(address);
  return text + ":" + std::to_string(port);
}

}  // namespace quelmora::network
