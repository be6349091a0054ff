// The attempt table: finding an address, making room for one, and the growing wait.
#include "attempt_limiter.h"

#include <algorithm>

namespace quelmora::network {

bool AttemptLimiter::stale(const Entry& entry, Clock::time_point now) {
  return !entry.used || (now >= entry.heldUntil && now - entry.lastWrong >= kForgetAfter);
}

const AttemptLimiter::Entry* AttemptLimiter::find(const AddressKey& address,
                                                  Clock::time_point now) const {
  for (const Entry& entry : entries_) {
    if (entry.used && entry.address == address && !stale(entry, now)) return &entry;
  }
  return nullptr;
}

AttemptLimiter::Entry& AttemptLimiter::place(const AddressKey& address, Clock::time_point now) {
  Entry* free = nullptr;
  for (Entry& entry : entries_) {
    if (entry.used && entry.address == address) {
      if (!stale(entry, now)) return entry;
      entry.used = false;  // long quiet: it starts afresh
    }
    if (free == nullptr && stale(entry, now)) free = &entry;
  }
  if (free == nullptr) {
    free = &*std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
      return a.heldUntil < b.heldUntil;
    });
  }
  *free = Entry{true, address, 0, now, now};
  return *free;
}

std::chrono::seconds AttemptLimiter::waitFor(const AddressKey& address,
                                             Clock::time_point now) const {
  const Entry* entry = find(address, now);
  if (entry == nullptr || now >= entry->heldUntil) return std::chrono::seconds{0};
  return std::chrono::ceil<std::chrono::seconds>(entry->heldUntil - now);
}

void AttemptLimiter::wrongCode(const AddressKey& address, Clock::time_point now) {
  Entry& entry = place(address, now);
  ++entry.wrongCodes;
  entry.lastWrong = now;
  const int past = entry.wrongCodes - kFreeWrongCodes;
  if (past <= 0) return;
  std::chrono::seconds wait = kFirstWait;
  for (int i = 1; i < past && wait < kLongestWait; ++i) wait *= 2;
  entry.heldUntil = now + std::min(wait, std::chrono::seconds{kLongestWait});
}

void AttemptLimiter::joined(const AddressKey& address) {
  for (Entry& entry : entries_) {
    if (entry.used && entry.address == address) entry.used = false;
  }
}

}  // namespace quelmora::network
