// Addresses held back after offences: a few offences may be free, then the address must wait,
// twice as long after each further one up to a bound. A table remembers the addresses with
// offences counted; an address is forgotten after a long quiet, never to make room: when the table
// is full, a new address goes unremembered. The join codes' limits and the strangers who waste a
// place both use one. Time is an argument, so the holds are plain bookkeeping.
#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

#include "remote_address.h"

namespace quelmora::network {

class AddressHolds {
 public:
  using Clock = std::chrono::steady_clock;

  struct Rules {
    int freeOffences;                  // offences that cost no wait
    std::chrono::seconds firstWait;    // after the first offence past the free ones
    std::chrono::seconds longestWait;  // each further one doubles the wait up to this
    std::chrono::minutes forgetAfter;  // with no offence for this long, an address starts afresh
  };
  static constexpr std::size_t kCapacity = 1024;

  explicit AddressHolds(const Rules& rules);

  // How long `address` must still wait: zero when it need not. Whole seconds, rounded up.
  std::chrono::seconds waitFor(const AddressKey& address, Clock::time_point now) const;
  // Whether `address` has offences counted at `now`, held or not.
  bool known(const AddressKey& address, Clock::time_point now) const;
  void offence(const AddressKey& address, Clock::time_point now);
  // The address starts afresh.
  void forget(const AddressKey& address);

 private:
  struct Entry {
    bool used = false;
    AddressKey address;
    int offences = 0;
    Clock::time_point lastOffence{};
    Clock::time_point heldUntil{};
  };

  const Entry* find(const AddressKey& address, Clock::time_point now) const;
  // The address's entry, made when there is room; nullptr when the table is full.
  Entry* place(const AddressKey& address, Clock::time_point now);
  bool stale(const Entry& entry, Clock::time_point now) const;

  Rules rules_;
  std::vector<Entry> entries_;
};

}  // namespace quelmora::network
