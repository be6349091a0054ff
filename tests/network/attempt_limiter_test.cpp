// Attempt limits with scripted time: a few wrong codes are free, then the waits grow to a bound;
// they end, a right code or a long quiet forgets them, and the table stays bounded.
#include "attempt_limiter.h"

#include <gtest/gtest.h>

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

TEST(AttemptLimiterTest, AFullTableForgetsTheWaitThatEndsFirst) {
  AttemptLimiter limiter;
  // One address is held longest; every other slot goes to a new network's third guess.
  for (int i = 0; i < 4; ++i) limiter.wrongCode(kFriend, kStart);
  const auto network = [](std::size_t i) {
    return ipv6Key(
        {0x20, 0x01, 0x0d, 0xb8, static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i)});
  };
  const std::size_t guessers = AttemptLimiter::kCapacity + 10;
  for (std::size_t i = 0; i < guessers; ++i) {
    for (int j = 0; j < 3; ++j) limiter.wrongCode(network(i), kStart);
  }
  EXPECT_EQ(limiter.waitFor(kFriend, kStart), seconds{10});
  EXPECT_EQ(limiter.waitFor(network(guessers - 1), kStart), seconds{5});
  EXPECT_EQ(limiter.waitFor(network(0), kStart), seconds{0});  // forgotten
}

}  // namespace
}  // namespace quelmora::network
