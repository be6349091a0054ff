// How often an address may try a join code: a few wrong codes are free, then the address must
// wait, longer after each further wrong code up to a bound, before another try is even read. A
// fixed table holds the addresses: when it is full, the address whose wait ends first is
// forgotten. Time is an argument, so the limits are plain bookkeeping.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>

#include "remote_address.h"

namespace quelmora::network {

class AttemptLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  // Wrong codes that cost no wait: three tries come at once, mistyping twice is forgiven.
  static constexpr int kFreeWrongCodes = 2;
  // The wait after the first wrong code past the free ones; each further one doubles it.
  static constexpr std::chrono::seconds kFirstWait{5};
  static constexpr std::chrono::seconds kLongestWait{60};
  // An address that has given no wrong code for this long starts afresh.
  static constexpr std::chrono::minutes kForgetAfter{15};
  static constexpr std::size_t kCapacity = 256;

  // How long `address` must still wait before its next try is read: zero when it may try now.
  // Whole seconds, rounded up.
  std::chrono::seconds waitFor(const AddressKey& address, Clock::time_point now) const;
  void wrongCode(const AddressKey& address, Clock::time_point now);
  // The right code: the address starts afresh.
  void joined(const AddressKey& address);

 private:
  struct Entry {
    bool used = false;
    AddressKey address;
    int wrongCodes = 0;
    Clock::time_point lastWrong{};
    Clock::time_point heldUntil{};
  };

  const Entry* find(const AddressKey& address, Clock::time_point now) const;
  Entry& place(const AddressKey& address, Clock::time_point now);
  static bool stale(const Entry& entry, Clock::time_point now);

  std::array<Entry, kCapacity> entries_{};
};

}  // namespace quelmora::network
