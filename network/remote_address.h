// Who is at the other end, as the attempt limits count people: an IPv4 address, or the /64 network
// of an IPv6 address, since one machine may use every address of its /64. IPv4 addresses mapped
// into IPv6 (a dual-stack listener's) count as themselves.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform_sockets.h"

namespace quelmora::network {

struct AddressKey {
  std::array<std::uint8_t, 16> bytes{};  // IPv4 mapped into IPv6; IPv6 with its last 64 bits zero

  bool operator==(const AddressKey& other) const { return bytes == other.bytes; }
  bool operator!=(const AddressKey& other) const { return !(*this == other); }
};

AddressKey ipv4Key(const std::array<std::uint8_t, 4>& address);
AddressKey ipv6Key(const std::array<std::uint8_t, 16>& address);
// The key of a peer's address as accept(2) gives it; an empty key for another family.
AddressKey addressKeyOf(const sockaddr_storage& address);
// The address as text, for the screen: "192.0.2.7", "2001:db8::1"; an IPv4 address mapped into
// IPv6 as IPv4. Empty for another family.
std::string addressTextOf(const sockaddr_storage& address);

}  // namespace quelmora::network
