// Which of the machine's addresses are worth telling a friend, and an address of the list as text.
// The list itself comes from the system, which each does its own way (platform_calls.cpp,
// platform_calls_windows.cpp).
#include "local_addresses.h"

#include <algorithm>
#include <cstdint>

namespace quelmora::network {
namespace {

// fe80::/10
constexpr std::uint8_t kLinkLocalFirst = 0xFE;
// A /10 prefix fixes the whole first byte and the top two bits of the second. fe80 to febf
// therefore match: 0xBF & 0xC0 is 0x80, while 0xC0 & 0xC0 is 0xC0 and does not.
constexpr std::uint8_t kLinkLocalSecondMask = 0xC0;
constexpr std::uint8_t kLinkLocalSecond = 0x80;

}  // namespace

// `address` must be non-null and of IPv4 or IPv6: any family other than AF_INET6 is read as IPv4.
InterfaceAddress interfaceAddressOf(const sockaddr* address, bool loopback) {
  char text[INET6_ADDRSTRLEN] = {};
  InterfaceAddress shown;
  shown.ipv6 = address->sa_family == AF_INET6;
  shown.loopback = loopback;
  if (shown.ipv6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&in6->sin6_addr);
    shown.linkLocal =
        bytes[0] == kLinkLocalFirst && (bytes[1] & kLinkLocalSecondMask) == kLinkLocalSecond;
    inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
  } else {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
  }
  shown.text = text;
  return shown;
}

std::vector<std::string> addressesToShow(const std::vector<InterfaceAddress>& addresses,
                                         bool ipv4Only) {
  // Holds pointers into `addresses`, which the caller keeps alive for the whole call.
  std::vector<const InterfaceAddress*> usable;
  for (const InterfaceAddress& address : addresses) {
    if (!(ipv4Only && address.ipv6)) usable.push_back(&address);
  }
  const auto reachable = [](const InterfaceAddress* a) { return !a->loopback && !a->linkLocal; };
  const bool anyReachable = std::any_of(usable.begin(), usable.end(), reachable);
  std::vector<std::string> shown;
  // Two passes put IPv4 first and keep the given order within each family. The search in `shown`
  // drops a text that is already listed.
  for (const bool ipv6 : {false, true}) {
    for (const InterfaceAddress* address : usable) {
      const bool wanted = anyReachable ? reachable(address) : address->loopback;
      if (address->ipv6 == ipv6 && wanted &&
          std::find(shown.begin(), shown.end(), address->text) == shown.end()) {
        shown.push_back(address->text);
      }
    }
  }
  return shown;
}

}  // namespace quelmora::network
