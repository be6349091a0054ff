// Attempt limits with scripted time: a few wrong codes are free, then the waits grow to a bound;
// they end, a right code or a long quiet forgets them, and a full table forgets no one. The host's
// budget holds whatever the addresses and their pace, and never keeps out the friend's address.
#include "attempt_limiter.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace quelmora::network {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;
using Clock = AttemptLimiter::Clock;

const Clock::time_point kStart = Clock::time_point{} + std::chrono::hours(1);
const AddressKey kGuesser = ipv4Key({192, 0, 2, 7});
const AddressKey kFriend = ipv4Key({198, 51, 100, 1});

TEST(AttemptLimiterTest, WaitsGrowAfterTheFreeWrongCodesUpToTheBound) {
  AttemptLimiter limiter;
  std::vector<long> waits;
  Clock::time_point now = kStart;
  for (int i = 0; i < 8; ++i) {
    limiter.wrongCode(kGuesser, now);
    const seconds wait = limiter.waitFor(kGuesser, now);
    waits.push_back(static_cast<long>(wait.count()));
    now += wait;  // the guesser waits exactly as long as told, then tries again
  }
  EXPECT_EQ(waits, (std::vector<long>{0, 0, 5, 10, 20, 40, 60, 60}));
  EXPECT_EQ(limiter.waitFor(kFriend, now), seconds{0});
}

TEST(AttemptLimiterTest, WaitsCountDownAndAreForgotten) {
  AttemptLimiter limiter;
  for (int i = 0; i < 3; ++i) limiter.wrongCode(kGuesser, kStart);
  EXPECT_EQ(limiter.waitFor(kGuesser, kStart + std::chrono::milliseconds(1500)), seconds{4});
  EXPECT_EQ(limiter.waitFor(kGuesser, kStart + seconds{5}), seconds{0});
  // Still counted: the next wrong code waits longer.
  limiter.wrongCode(kGuesser, kStart + seconds{5});
  EXPECT_EQ(limiter.waitFor(kGuesser, kStart + seconds{5}), seconds{10});
  // A long quiet, or the right code, starts afresh.
  const Clock::time_point later = kStart + seconds{5} + AttemptLimiter::kForgetAfter;
  limiter.wrongCode(kGuesser, later);
  EXPECT_EQ(limiter.waitFor(kGuesser, later), seconds{0});
  limiter.wrongCode(kGuesser, later);
  limiter.joined(kGuesser);
  limiter.wrongCode(kGuesser, later);
  limiter.wrongCode(kGuesser, later);
  EXPECT_EQ(limiter.waitFor(kGuesser, later), seconds{0});
}

TEST(AttemptLimiterTest, AnIpv6NetworkIsOneGuesserAndMappedIpv4IsItself) {
  AttemptLimiter limiter;
  std::array<std::uint8_t, 16> address = {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 1};
  for (std::uint8_t last = 1; last <= 3; ++last) {
    address[15] = last;
    limiter.wrongCode(ipv6Key(address), kStart);
  }
  address[15] = 0x99;
  EXPECT_EQ(limiter.waitFor(ipv6Key(address), kStart), seconds{5});
  address[7] = 2;  // the next /64
  EXPECT_EQ(limiter.waitFor(ipv6Key(address), kStart), seconds{0});

  const std::array<std::uint8_t, 16> mapped = {0, 0, 0,    0,    0,   0, 0, 0,
                                               0, 0, 0xFF, 0xFF, 192, 0, 2, 7};
  EXPECT_EQ(ipv6Key(mapped), kGuesser);
}

// A network of its own for each `i`: a /64 of 2001:db8::/32.
AddressKey network(std::size_t i) {
  return ipv6Key(
      {0x20, 0x01, 0x0d, 0xb8, static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i)});
}

TEST(AttemptLimiterTest, AFullTableForgetsNoAddressThatCountsWrongCodes) {
  AttemptLimiter limiter;
  // One address is held, one has used a free wrong code; the table then overflows with others.
  for (int i = 0; i < 4; ++i) limiter.wrongCode(kFriend, kStart);
  limiter.wrongCode(kGuesser, kStart);
  const std::size_t others = AddressHolds::kCapacity + 10;
  for (std::size_t i = 0; i < others; ++i) {
    for (int j = 0; j < 3; ++j) limiter.wrongCode(network(i), kStart);
  }
  EXPECT_EQ(limiter.waitFor(kFriend, kStart), seconds{10});
  limiter.wrongCode(kGuesser, kStart);
  limiter.wrongCode(kGuesser, kStart);
  EXPECT_EQ(limiter.waitFor(kGuesser, kStart), seconds{5});
  EXPECT_EQ(limiter.waitFor(network(0), kStart), seconds{5});
  // The newcomers past the table's room are not remembered: the host's budget limits them.
  EXPECT_EQ(limiter.waitFor(network(others - 1), kStart), seconds{0});
  // A long quiet makes room again.
  const Clock::time_point later = kStart + AttemptLimiter::kForgetAfter;
  for (int j = 0; j < 3; ++j) limiter.wrongCode(network(others - 1), later);
  EXPECT_EQ(limiter.waitFor(network(others - 1), later), seconds{5});
}

// Addresses that each try as soon as they may, every `pace`, for two minutes: in no minute are
// more codes compared than the budget allows, and the budget is used.
TEST(AttemptLimiterTest, TheHostsBudgetHoldsWhateverTheAddressesAndTheirPace) {
  struct Crowd {
    std::size_t addresses;
    std::chrono::milliseconds pace;
  };
  for (const Crowd crowd :
       {Crowd{1, std::chrono::milliseconds(1)}, Crowd{300, std::chrono::milliseconds(10)},
        Crowd{5000, std::chrono::milliseconds(50)}, Crowd{20, std::chrono::milliseconds(1000)}}) {
    SCOPED_TRACE(std::to_string(crowd.addresses) + " addresses");
    AttemptLimiter limiter;
    std::deque<Clock::time_point> compared;
    std::size_t mostInAMinute = 0;
    std::size_t next = 0;
    for (Clock::time_point now = kStart; now < kStart + minutes{2}; now += crowd.pace) {
      const AddressKey address = network(next++ % crowd.addresses);
      const AttemptLimiter::Verdict verdict = limiter.admit(address, now);
      if (verdict.kind != AttemptLimiter::Verdict::Kind::Compare) continue;
      limiter.wrongCode(address, now);
      compared.push_back(now);
      while (now - compared.front() >= minutes{1}) compared.pop_front();
      mostInAMinute = std::max(mostInAMinute, compared.size());
    }
    EXPECT_LE(mostInAMinute, static_cast<std::size_t>(AttemptLimiter::kMostCodesAMinute));
    if (crowd.addresses >= 300) {
      EXPECT_GE(mostInAMinute, 300U);
    }
  }
}

TEST(AttemptLimiterTest, ASpentBudgetSaysWhenToComeBackAndSparesTheFriendsAddress) {
  AttemptLimiter limiter;
  limiter.joined(kFriend);
  for (int i = 0; i < AttemptLimiter::kBudgetBurst; ++i) {
    EXPECT_EQ(limiter.admit(network(static_cast<std::size_t>(i)), kStart).kind,
              AttemptLimiter::Verdict::Kind::Compare);
  }
  const AttemptLimiter::Verdict crowded = limiter.admit(network(99), kStart);
  EXPECT_EQ(crowded.kind, AttemptLimiter::Verdict::Kind::HostCrowded);
  EXPECT_EQ(crowded.wait, seconds{1});
  EXPECT_EQ(limiter.admit(kFriend, kStart).kind, AttemptLimiter::Verdict::Kind::Compare);
  EXPECT_EQ(limiter.admit(network(99), kStart + AttemptLimiter::kBudgetInterval).kind,
            AttemptLimiter::Verdict::Kind::Compare);
  // The friend's address keeps its own limits.
  for (int i = 0; i < 3; ++i) limiter.wrongCode(kFriend, kStart);
  const AttemptLimiter::Verdict held = limiter.admit(kFriend, kStart);
  EXPECT_EQ(held.kind, AttemptLimiter::Verdict::Kind::AddressWaits);
  EXPECT_EQ(held.wait, seconds{5});
}

}  // namespace
}  // namespace quelmora::network
