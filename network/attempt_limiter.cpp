// The host's budget of comparisons, and the verdict on each try.
#include "attempt_limiter.h"

#include <algorithm>

namespace quelmora::network {

bool AttemptLimiter::spend(Clock::time_point now) {
  if (!budgetSince_) budgetSince_ = now;
  const auto gained = (now - *budgetSince_) / kBudgetInterval;
  if (gained > 0) {
    *budgetSince_ += gained * kBudgetInterval;
    budget_ = static_cast<int>(std::min<decltype(gained)>(kBudgetBurst, budget_ + gained));
  }
  // A full budget gains nothing while it stays full.
  if (budget_ == kBudgetBurst) budgetSince_ = now;
  if (budget_ == 0) return false;
  --budget_;
  return true;
}

AttemptLimiter::Verdict AttemptLimiter::admit(const AddressKey& address, Clock::time_point now) {
  const std::chrono::seconds wait = waitFor(address, now);
  if (wait.count() > 0) return {Verdict::Kind::AddressWaits, wait};
  if (friendsAddress(address) || spend(now)) return {Verdict::Kind::Compare, {}};
  return {Verdict::Kind::HostCrowded,
          std::chrono::ceil<std::chrono::seconds>(*budgetSince_ + kBudgetInterval - now)};
}

void AttemptLimiter::joined(const AddressKey& address) {
  wrongCodes_.forget(address);
  friend_ = address;
}

}  // namespace quelmora::network
