// How often join codes are compared: per address and for the whole host.
//
// Per address (address_holds.h), a few wrong codes are free, then the address must wait, longer
// after each further wrong code up to a bound, before another try is even read. An address with
// wrong codes counted is forgotten only after a long quiet, never to make room.
//
// For the whole host, a budget: at most kBudgetBurst codes at once and one more every
// kBudgetInterval, whatever the addresses, so that many addresses (127.0.0.0/8, an IPv6 /48) guess
// no faster than a few. The address the friend last joined from keeps its own limits alone, so that
// strangers who spend the budget never keep the friend from joining again.
//
// Time is an argument, so the limits are plain bookkeeping.
#pragma once

#include <chrono>
#include <optional>

#include "address_holds.h"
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

  // The host's budget: 5 codes a second, 10 at once; in any minute at most kMostCodesAMinute.
  static constexpr int kBudgetBurst = 10;
  static constexpr std::chrono::milliseconds kBudgetInterval{200};
  static constexpr int kMostCodesAMinute =
      kBudgetBurst + static_cast<int>(std::chrono::minutes{1} / kBudgetInterval);

  struct Verdict {
    enum class Kind {
      Compare,       // compare the code: the budget has paid for it
      AddressWaits,  // this address gave too many wrong codes: `wait`
      HostCrowded,   // the budget is spent for now: `wait`
    };
    Kind kind = Kind::Compare;
    std::chrono::seconds wait{0};  // whole seconds, rounded up
  };
  // Whether a code from `address` may be compared at `now`: when it may, the budget pays for it.
  Verdict admit(const AddressKey& address, Clock::time_point now);

  // How long `address` must still wait before its next try is read: zero when it may try now.
  std::chrono::seconds waitFor(const AddressKey& address, Clock::time_point now) const {
    return wrongCodes_.waitFor(address, now);
  }
  void wrongCode(const AddressKey& address, Clock::time_point now) {
    wrongCodes_.offence(address, now);
  }
  // The right code: the address starts afresh, and is the friend's from now on.
  void joined(const AddressKey& address);
  // Whether `address` is the one the friend last joined from.
  bool friendsAddress(const AddressKey& address) const { return friend_ == address; }

 private:
  // Takes one comparison from the budget; false when none is left.
  bool spend(Clock::time_point now);

  AddressHolds wrongCodes_{{kFreeWrongCodes, kFirstWait, kLongestWait, kForgetAfter}};
  std::optional<AddressKey> friend_;
  int budget_ = kBudgetBurst;
  std::optional<Clock::time_point> budgetSince_;  // when the budget last gained a comparison
};

}  // namespace quelmora::network
