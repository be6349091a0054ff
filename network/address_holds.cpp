// The table of held addresses: finding one, making room for one, the growing wait.
#include "address_holds.h"

#include <algorithm>

namespace quelmora::network {

// Counts offences per address in a table sized once at construction and searched linearly. Entries
// expire lazily: staleness is judged against the caller's time at each lookup, and the const
// queries skip stale entries without clearing them. Only an offence claims a slot.
AddressHolds::AddressHolds(const Rules& rules) : rules_(rules), entries_(kCapacity) {}

bool AddressHolds::stale(const Entry& entry, Clock::time_point now) const {
  // A running hold keeps its entry even when forgetAfter is shorter than the wait.
  return !entry.used || (now >= entry.heldUntil && now - entry.lastOffence >= rules_.forgetAfter);
}

const AddressHolds::Entry* AddressHolds::find(const AddressKey& address,
                                              Clock::time_point now) const {
  for (const Entry& entry : entries_) {
    if (entry.used && entry.address == address && !stale(entry, now)) return &entry;
  }
  return nullptr;
}

AddressHolds::Entry* AddressHolds::place(const AddressKey& address, Clock::time_point now) {
  Entry* free = nullptr;
  for (Entry& entry : entries_) {
    if (entry.used && entry.address == address) {
      if (!stale(entry, now)) return &entry;
      entry.used = false;  // long quiet: it starts afresh
    }
    // The scan goes on past a reusable slot, since a live entry for the address may lie further
    // along.
    if (free == nullptr && stale(entry, now)) free = &entry;
  }
  // Every entry counts offences or holds an address: none is given up for a newcomer.
  if (free == nullptr) return nullptr;
  *free = Entry{true, address, 0, now, now};
  return free;
}

std::chrono::seconds AddressHolds::waitFor(const AddressKey& address, Clock::time_point now) const {
  const Entry* entry = find(address, now);
  if (entry == nullptr || now >= entry->heldUntil) return std::chrono::seconds{0};
  // Rounding up keeps 200 ms left from reading as zero, which means no wait.
  return std::chrono::ceil<std::chrono::seconds>(entry->heldUntil - now);
}

bool AddressHolds::known(const AddressKey& address, Clock::time_point now) const {
  return find(address, now) != nullptr;
}

void AddressHolds::offence(const AddressKey& address, Clock::time_point now) {
  Entry* entry = place(address, now);
  if (entry == nullptr) return;
  ++entry->offences;
  entry->lastOffence = now;
  const int past = entry->offences - rules_.freeOffences;
  if (past <= 0) return;
  std::chrono::seconds wait = rules_.firstWait;
  // With 3 free offences, firstWait 10 s and longestWait 60 s, the sixth offence waits 40 s; the
  // seventh reaches 80 s, cut to 60 s.
  for (int i = 1; i < past && wait < rules_.longestWait; ++i) wait *= 2;
  entry->heldUntil = now + std::min(wait, rules_.longestWait);
}

void AddressHolds::forget(const AddressKey& address) {
  for (Entry& entry : entries_) {
    // Clearing the flag is enough, as place overwrites the whole entry on reuse.
    if (entry.used && entry.address == address) entry.used = false;
  }
}

}  // namespace quelmora::network
