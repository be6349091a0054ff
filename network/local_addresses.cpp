// getifaddrs, and which of its addresses are worth telling a friend.
#include "local_addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>

namespace quelmora::network {
namespace {

constexpr std::uint8_t kLinkLocalFirst = 0xFE;
constexpr std::uint8_t kLinkLocalSecondMask = 0xC0;
constexpr std::uint8_t kLinkLocalSecond = 0x80;

}  // namespace

std::vector<std::string> addressesToShow(const std::vector<InterfaceAddress>& addresses,
                                         Families families) {
  std::vector<const InterfaceAddress*> usable;
  for (const InterfaceAddress& address : addresses) {
    const bool listened = address.ipv6 ? families != Families::kIpv4 : families != Families::kIpv6;
    if (listened) usable.push_back(&address);
  }
  const auto reachable = [](const InterfaceAddress* a) { return !a->loopback && !a->linkLocal; };
  const bool anyReachable = std::any_of(usable.begin(), usable.end(), reachable);
  std::vector<std::string> shown;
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

std::vector<InterfaceAddress> interfaceAddresses() {
  std::vector<InterfaceAddress> addresses;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return addresses;
  for (const ifaddrs* at = list; at != nullptr; at = at->ifa_next) {
    if (at->ifa_addr == nullptr || (at->ifa_flags & IFF_UP) == 0) continue;
    const int family = at->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    char text[INET6_ADDRSTRLEN] = {};
    InterfaceAddress address;
    address.ipv6 = family == AF_INET6;
    address.loopback = (at->ifa_flags & IFF_LOOPBACK) != 0;
    if (address.ipv6) {
      const auto* in6 = reinterpret_cast<const sockaddr_in6*>(at->ifa_addr);
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(&in6->sin6_addr);
      address.linkLocal =
          bytes[0] == kLinkLocalFirst && (bytes[1] & kLinkLocalSecondMask) == kLinkLocalSecond;
      inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
    } else {
      inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(at->ifa_addr)->sin_addr, text,
                sizeof text);
    }
    address.text = text;
    addresses.push_back(address);
  }
  freeifaddrs(list);
  return addresses;
}

}  // namespace quelmora::network
