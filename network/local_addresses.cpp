// Which of the machine's addresses are worth telling a friend. The list itself comes from the
// system, which each does its own way (platform_calls.cpp).
#include "local_addresses.h"

#include <algorithm>

namespace quelmora::network {

std::vector<std::string> addressesToShow(const std::vector<InterfaceAddress>& addresses,
                                         bool ipv4Only) {
  std::vector<const InterfaceAddress*> usable;
  for (const InterfaceAddress& address : addresses) {
    if (!(ipv4Only && address.ipv6)) usable.push_back(&address);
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

}  // namespace quelmora::network
