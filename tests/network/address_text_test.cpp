// Addresses as players type and read them, which of the machine's addresses the host shows, and
// deadlines as poll's timeouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_port.h"
#include "local_addresses.h"
#include "poll_set.h"

namespace quelmora::network {
namespace {

// The port expected when the text names none. It differs from the explicit ports in the table,
// 4000 and 65535, so a row that yields it proves the fallback was taken.
constexpr std::uint16_t kDefault = 47019;

// An IPv6 address has colons of its own, so a port can follow it only behind brackets:
// "[2001:db8::1]:4000" gives port 4000, while the bare "2001:db8::1" is all host and takes the
// default port. The brackets are not part of the host returned.
TEST(AddressTextTest, HostAndPortAsAFriendTypesThem) {
  const struct {
    const char* text;
    bool valid;
    const char* host;
    std::uint16_t port;
  } cases[] = {
      {"192.0.2.1", true, "192.0.2.1", kDefault},
      {"192.0.2.1:4000", true, "192.0.2.1", 4000},
      {"example.org:65535", true, "example.org", 65535},
      {"[2001:db8::1]:4000", true, "2001:db8::1", 4000},
      {"[2001:db8::1]", true, "2001:db8::1", kDefault},
      {"2001:db8::1", true, "2001:db8::1", kDefault},
      {"::1", true, "::1", kDefault},
      {"host:0", false, "", 0},
      {"host:65536", false, "", 0},
      {"host:", false, "", 0},
      {"host:12a", false, "", 0},
      {":4000", false, "", 0},
      {"", false, "", 0},
      {"[2001:db8::1", false, "", 0},
      {"[2001:db8::1]4000", false, "", 0},
      {"[]:4000", false, "", 0},
      {"two words", false, "", 0},
  };
  for (const auto& c : cases) {
    const std::optional<HostPort> parsed = parseHostPort(c.text, kDefault);
    ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
    // For a refused text the row's host and port are only fillers, and there is no parsed value to
    // read.
    if (!parsed) continue;
    EXPECT_EQ(parsed->host, c.host) << c.text;
    EXPECT_EQ(parsed->port, c.port) << c.text;
  }
}

// Port 0 is accepted here, though parseHostPort refuses "host:0": a host may listen on 0, but
// nobody can join it. In "000080000" the leading zeros do not hide that 80000 is past 65535.
TEST(AddressTextTest, PortsForTheHost) {
  EXPECT_EQ(parsePort("0"), std::optional<std::uint16_t>(0));
  EXPECT_EQ(parsePort("65535"), std::optional<std::uint16_t>(65535));
  for (const char* bad : {"", "65536", "-1", "+80", "8o", "000080000"}) {
    EXPECT_FALSE(parsePort(bad).has_value()) << bad;
  }
}

// An IPv6 address must be written in brackets before its port, or the port would read back as one
// more group of the address.
TEST(AddressTextTest, EndpointsAreWrittenAsJoinReadsThem) {
  EXPECT_EQ(endpointText("192.0.2.1", 4000), "192.0.2.1:4000");
  EXPECT_EQ(endpointText("2001:db8::1", 4000), "[2001:db8::1]:4000");
  for (const std::string& text :
       {endpointText("192.0.2.1", 4000), endpointText("2001:db8::1", 9)}) {
    EXPECT_TRUE(parseHostPort(text, kDefault).has_value()) << text;
  }
}

// The flags after each address are, in order, IPv6, loopback and link-local; the rows below depend
// on that order.
TEST(AddressTextTest, TheHostShowsAddressesAFriendCanReach) {
  const InterfaceAddress loop4{"127.0.0.1", false, true, false};
  const InterfaceAddress loop6{"::1", true, true, false};
  const InterfaceAddress lan4{"192.0.2.10", false, false, false};
  const InterfaceAddress global6{"2001:db8::10", true, false, false};
  const InterfaceAddress linkLocal{"fe80::1", true, false, true};
  const struct {
    const char* what;
    std::vector<InterfaceAddress> addresses;
    Families families;
    std::vector<std::string> shown;
  } cases[] = {
      {"a LAN and the world",
       {loop6, global6, loop4, linkLocal, lan4, lan4},
       Families::kBoth,
       {"192.0.2.10", "2001:db8::10"}},
      {"no IPv6 listener", {loop4, lan4, global6}, Families::kIpv4, {"192.0.2.10"}},
      {"listening on :: alone", {loop4, lan4, global6, loop6}, Families::kIpv6, {"2001:db8::10"}},
      {"loopback alone", {loop6, linkLocal, loop4}, Families::kBoth, {"127.0.0.1", "::1"}},
      {"nothing", {}, Families::kBoth, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(addressesToShow(c.addresses, c.families), c.shown) << c.what;
}

TEST(AddressTextTest, DeadlinesBecomeTimeoutsThatNeverWakeEarly) {
  using std::chrono::microseconds;
  using std::chrono::milliseconds;
  const PollClock::time_point now = PollClock::time_point{} + std::chrono::hours(1);
  // A past deadline must give 0 and not -5, because poll takes a negative timeout as waiting
  // without end.
  EXPECT_EQ(pollTimeout(now, now - milliseconds{5}), 0);
  EXPECT_EQ(pollTimeout(now, now), 0);
  // Part of a millisecond rounds up. Rounded down, one microsecond would become 0, and a caller
  // would poll over and over until the deadline came.
  EXPECT_EQ(pollTimeout(now, now + microseconds{1}), 1);
  EXPECT_EQ(pollTimeout(now, now + milliseconds{1500}), 1500);
  // 2500 ms splits into 2 whole seconds and 500,000,000 ns, since tv_nsec has to stay below one
  // billion.
  const timespec span = timespecUntil(now, now + milliseconds{2500});
  EXPECT_EQ(span.tv_sec, 2);
  EXPECT_EQ(span.tv_nsec, 500000000L);
  EXPECT_EQ(timespecUntil(now, now - milliseconds{1}).tv_sec, 0);
}

}  // namespace
}  // namespace quelmora::network
