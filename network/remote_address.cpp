// Address keys from IPv4 and IPv6 addresses.
#include "remote_address.h"

#include <algorithm>
#include <cstring>

namespace quelmora::network {
namespace {

// Turns a peer's socket address into a 16-byte key for comparing peers and into text for display.
// addressKeyOf copies the raw address bytes out of the socket structure and hands them to ipv4Key
// or ipv6Key, which write an IPv4 peer in the same mapped form, so it gets one key whichever
// family reported it. addressTextOf tests for the same prefix itself, so text and key agree on
// which peers are IPv4.
constexpr std::size_t kIpv6Bytes = 16;
constexpr std::size_t kNetworkBytes = 8;  // a /64
constexpr std::size_t kMappedPrefixBytes = 12;
// ::ffff:0:0/96, where IPv6 sockets show IPv4 peers.
constexpr std::uint8_t kMappedPrefix[kMappedPrefixBytes] = {0, 0, 0, 0, 0,    0,
                                                            0, 0, 0, 0, 0xFF, 0xFF};

}  // namespace

AddressKey ipv4Key(const std::array<std::uint8_t, 4>& address) {
  AddressKey key;
  std::copy(kMappedPrefix, kMappedPrefix + kMappedPrefixBytes, key.bytes.begin());
  std::copy(address.begin(), address.end(), key.bytes.begin() + kMappedPrefixBytes);
  return key;
}

AddressKey ipv6Key(const std::array<std::uint8_t, 16>& address) {
  // This test must come before the cut to a /64: the first eight bytes of a mapped address are all
  // zero, so cutting would give every IPv4 peer one shared key.
  if (std::equal(kMappedPrefix, kMappedPrefix + kMappedPrefixBytes, address.begin())) {
    AddressKey key;
    std::copy(address.begin(), address.end(), key.bytes.begin());
    return key;
  }
  AddressKey key;
  // The other eight bytes stay zero from the initialiser, so 2001:db8::1 and 2001:db8::2 get equal
  // keys.
  std::copy(address.begin(), address.begin() + kNetworkBytes, key.bytes.begin());
  return key;
}

AddressKey addressKeyOf(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET) {
    sockaddr_in in = {};
    std::memcpy(&in, &address, sizeof in);
    std::array<std::uint8_t, 4> bytes{};
    std::memcpy(bytes.data(), &in.sin_addr, bytes.size());
    return ipv4Key(bytes);
  }
  if (address.ss_family == AF_INET6) {
    sockaddr_in6 in6 = {};
    std::memcpy(&in6, &address, sizeof in6);
    std::array<std::uint8_t, kIpv6Bytes> bytes{};
    std::memcpy(bytes.data(), &in6.sin6_addr, bytes.size());
    return ipv6Key(bytes);
  }
  return {};
}

std::string addressTextOf(const sockaddr_storage& address) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    sockaddr_in in = {};
    std::memcpy(&in, &address, sizeof in);
    inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
  } else if (address.ss_family == AF_INET6) {
    sockaddr_in6 in6 = {};
    std::memcpy(&in6, &address, sizeof in6);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&in6.sin6_addr);
    if (std::equal(kMappedPrefix, kMappedPrefix + kMappedPrefixBytes, bytes)) {
      inet_ntop(AF_INET, bytes + kMappedPrefixBytes, text, sizeof text);
    } else {
      inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
    }
  }
  return text;
}

}  // namespace quelmora::network
