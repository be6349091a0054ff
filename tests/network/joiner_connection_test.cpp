// The joiner's side with scripted time, alone and talking to a host's connection in memory: the
// hello and its answers, the screen copied, keys, the save record, goodbye, and the drops.
#include "joiner_connection.h"

#include <gtest/gtest.h>

#include <vector>

#include "conversation.h"
#include "host_connection.h"
#include "network_screens.h"
#include "screen.h"
#include "screen_delta_format.h"

namespace quelmora::network {
namespace {

using std::chrono::seconds;
using testing::Bytes;
using testing::frameOf;
using testing::kindsOf;
using testing::takeBytes;
using testing::takeFrames;
using Clock = JoinerConnection::Clock;
using Kind = JoinerEvent::Kind;

// Steps joiner connections through scripted frames and times, then wires one to a host connection.
// Bytes leave a side through outgoing(), are taken out of its queue and fed to the other side,
// which reports events and may queue a reply. No clock is read: calls that depend on time are
// given it, counted from kStart, so a deadline can be tried one second early and exactly on time.
constexpr char kCode[] = "QM7K-2B9X";
const Clock::time_point kStart = Clock::time_point{} + std::chrono::hours(1);
constexpr std::uint16_t kLeftCode = 75;  // after the extended prefix
const KeyPress kLeft = {{key_shape::kExtendedPrefix, kLeftCode}, 2};

std::vector<JoinerEvent> feed(JoinerConnection& joiner, const Bytes& bytes, Clock::time_point at) {
  return testing::feed(joiner, bytes, at);
}

TEST(JoinerConnectionTest, SaysHelloAndTakesEitherAnswer) {
  JoinerConnection welcomed(kCode, kStart);
  EXPECT_EQ(takeFrames(welcomed.outgoing()),
            std::vector<Bytes>{frameOf(Hello{kProtocolVersion, kCode})});
  // Refusing the key must also queue nothing: the frames taken after the welcome hold one key, not
  // two.
  EXPECT_FALSE(welcomed.sendKey(kLeft, kStart));  // no keys before the welcome
  // A slow answer: keep-alive counts from the welcome, not from the hello.
  const Clock::time_point answeredAt = kStart + limits::kPingInterval + seconds{1};
  const std::vector<JoinerEvent> events = feed(welcomed, frameOf(Welcome{1}), answeredAt);
  ASSERT_EQ(kindsOf(events), std::vector<Kind>{Kind::Welcomed});
  EXPECT_EQ(events[0].side, 1);
  // Counted from the hello, the deadline would be kStart + kPingInterval, already a second past
  // when the answer came.
  EXPECT_EQ(welcomed.nextDeadline(), answeredAt + limits::kPingInterval);
  EXPECT_TRUE(welcomed.sendKey(kLeft, kStart));
  EXPECT_EQ(takeFrames(welcomed.outgoing()), std::vector<Bytes>{frameOf(Key{kLeft})});

  JoinerConnection refused(kCode, kStart);
  const Refused tryLater{RefusalReason::TryLater, kProtocolVersion, kProtocolVersion, 20};
  const std::vector<JoinerEvent> no = feed(refused, frameOf(tryLater), kStart);
  ASSERT_EQ(kindsOf(no), std::vector<Kind>{Kind::Refused});
  EXPECT_EQ(no[0].refusal.reason, RefusalReason::TryLater);
  EXPECT_EQ(no[0].refusal.retrySeconds, 20);
  EXPECT_TRUE(refused.shouldClose(kStart));
}

TEST(JoinerConnectionTest, DropsAHostThatIsNotTheProtocol) {
  // Read as row 0, column 50, one cell, plain tag, 'x'. The part carries no size, so the column
  // can only be judged against the screen the joiner already holds.
  const Bytes wrongPart = {screen_delta::kFlagLast, 0, 50, 1, 0, 'x'};  // past the last column
  // The frames of a case go in order, and the last must cause the drop. For the SSH text, the
  // first 'S' is read as the type and "SH" as a length of 21320, so the drop comes from the type,
  // long before such a payload could be complete.
  const struct {
    const char* what;
    std::vector<Bytes> frames;
    DropReason drop;
  } cases[] = {
      {"an SSH server", {Bytes{'S', 'S', 'H', '-', '2'}}, DropReason::UnknownType},
      {"a key from the host", {frameOf(Welcome{2}), frameOf(Key{kLeft})}, DropReason::Unexpected},
      {"a screen before the welcome",
       {frameOf(ScreenPart{wrongPart.data(), 1})},
       DropReason::Unexpected},
      {"a screen past the joiner's model",
       {frameOf(Welcome{2}), frameOf(ScreenPart{wrongPart.data(), wrongPart.size()})},
       DropReason::Malformed},
  };
  for (const auto& c : cases) {
    JoinerConnection joiner(kCode, kStart);
    std::vector<JoinerEvent> events;
    for (const Bytes& frame : c.frames) {
      for (const JoinerEvent& event : feed(joiner, frame, kStart)) events.push_back(event);
    }
    // An assertion, not an expectation, because back() on an empty vector is undefined.
    ASSERT_FALSE(events.empty()) << c.what;
    EXPECT_EQ(events.back().kind, Kind::Dropped) << c.what;
    EXPECT_EQ(events.back().drop, c.drop) << c.what;
  }
}

TEST(JoinerConnectionTest, AHostThatNeverAnswersOrFallsSilentIsDropped) {
  JoinerConnection unanswered(kCode, kStart);
  EXPECT_EQ(unanswered.tick(kStart + limits::kHandshake - seconds{1}).kind, Kind::None);
  EXPECT_EQ(unanswered.tick(kStart + limits::kHandshake).drop, DropReason::HandshakeTimeout);

  JoinerConnection silent(kCode, kStart);
  // The welcome ends the wait for an answer; from here the silence limit applies, counted from
  // these bytes.
  feed(silent, frameOf(Welcome{2}), kStart);
  EXPECT_EQ(silent.tick(kStart + limits::kSilence - seconds{1}).kind, Kind::None);
  EXPECT_EQ(silent.tick(kStart + limits::kSilence).drop, DropReason::Silence);

  JoinerConnection closed(kCode, kStart);
  EXPECT_EQ(closed.peerClosed().drop, DropReason::PeerClosed);
}

// A host's connection and a joiner's, their queues carried to each other in memory.
class DuelTest : public ::testing::Test {
 protected:
  DuelTest() { screen.resize(47, 30); }

  // Carries what each side queued to the other; the events each reported, in order.
  void carry() {
    // The joiner's bytes go first, so what the host queues in reply crosses in the same call,
    // while the joiner's own replies wait for the next. hostEvents holds only the latest carry and
    // must be checked before another; joinerEvents keeps growing through the test.
    hostEvents = testing::feed(host, takeBytes(joiner.outgoing()), now, false);
    for (const JoinerEvent& event : feed(joiner, takeBytes(host.outgoing()), now)) {
      joinerEvents.push_back(event);
    }
  }
  // Text where the last left off, as the host's screen changes.
  void write(const char* text) {
    // A failed assertion in this helper returns from write() only; the calling test goes on.
    testing::putText(screen, screen.writeColumn(), screen.writeRow(), 7, text);
    ASSERT_TRUE(host.sendScreen(screen, now));
  }

  Clock::time_point now = kStart;
  JoinCode code{kCode};
  AttemptLimiter limiter;
  // Members are built in the order they are declared, so code and limiter must stay above the host
  // that is constructed from them.
  HostConnection host{code, limiter, 2, ipv4Key({127, 0, 0, 1}), kStart};
  // The code is presented in lower case, so joining here also relies on the forgiving match.
  JoinerConnection joiner{"qm7k-2b9x", kStart};
  Screen screen;
  std::vector<HostEvent> hostEvents;
  std::vector<JoinerEvent> joinerEvents;
};

TEST_F(DuelTest, AGameTravelsBothWays) {
  carry();
  ASSERT_EQ(kindsOf(hostEvents), std::vector<HostEvent::Kind>{HostEvent::Kind::Joined});
  carry();
  ASSERT_EQ(kindsOf(joinerEvents), std::vector<Kind>{Kind::Welcomed});
  EXPECT_EQ(joiner.side(), 2);

  screen.setTitle("Quelmora");
  write("\xCD\xE6\xBC\xD2 1 \xA1\xF0");
  ASSERT_TRUE(host.sendNotice({NoticeKind::HostAlone, 1}, now));
  carry();
  EXPECT_TRUE(sameScreen(joiner.screen(), screen));

  ASSERT_TRUE(joiner.sendKey(kLeft, now));
  ASSERT_TRUE(joiner.sendKey({{'s', 0}, 1}, now));
  // The prefix needs a second code after it. The host then reports exactly two keys, which shows
  // that this one was not queued.
  EXPECT_FALSE(joiner.sendKey({{key_shape::kExtendedPrefix, 0}, 1}, now));  // half a key
  carry();
  ASSERT_EQ(kindsOf(hostEvents),
            (std::vector<HostEvent::Kind>{HostEvent::Kind::Key, HostEvent::Kind::Key}));
  EXPECT_EQ(hostEvents[1].key.codes[0], 's');

  SaveValues save;
  // A side must be set: the decoder refuses a record with side 0 as malformed.
  save.values[save_layout::kSide] = 2;
  save.values[save_layout::kBoard] = 1;
  ASSERT_TRUE(host.sendSaveRecord(save, now));
  testing::putText(screen, 0, 1, 7, "\xA1\xC1");
  ASSERT_TRUE(host.sendScreen(screen, now));
  // Queued last, so the save record and the final screen reach the joiner before the goodbye that
  // ends its connection.
  ASSERT_TRUE(host.sendGoodbye({2, GoodbyeReason::Quit}, now));
  carry();
  // The list covers the whole test, from the welcome on, which is why the save is at index 3 and
  // the goodbye at 5.
  EXPECT_EQ(kindsOf(joinerEvents), (std::vector<Kind>{Kind::Welcomed, Kind::Screen, Kind::Notice,
                                                      Kind::Save, Kind::Screen, Kind::HostLeft}));
  EXPECT_EQ(joinerEvents[3].save, save);
  EXPECT_EQ(joinerEvents[5].goodbye.side, 2);
  EXPECT_TRUE(sameScreen(joiner.screen(), screen));
  EXPECT_TRUE(host.shouldClose(now));
  EXPECT_TRUE(joiner.shouldClose(now));
}

TEST_F(DuelTest, KeepAliveKeepsAQuietGameOpen) {
  carry();
  carry();
  // Three silence limits pass with nobody playing. The ticks report nothing, yet must queue the
  // keep-alive traffic, and the carry in each step delivers it; without that carry both sides
  // would drop for silence. The loop moves the fixture's own now, which carry() uses too.
  for (; now < kStart + 3 * limits::kSilence; now += seconds{1}) {
    EXPECT_EQ(host.tick(now).kind, HostEvent::Kind::None);
    EXPECT_EQ(joiner.tick(now).kind, Kind::None);
    carry();
  }
  EXPECT_TRUE(host.joined());
  EXPECT_TRUE(joiner.welcomed());
}

TEST(DuelVersionTest, BothSidesLearnTheOthersVersion) {
  JoinCode code(kCode);
  AttemptLimiter limiter;
  HostConnection host(code, limiter, 2, ipv4Key({127, 0, 0, 1}), kStart);
  constexpr std::uint16_t kNewer = kProtocolVersion + 1;
  // The code is the right one, so the version is the only ground for refusal.
  JoinerConnection joiner(kCode, kStart, kNewer);
  const std::vector<HostEvent> atHost =
      testing::feed(host, takeBytes(joiner.outgoing()), kStart, false);
  ASSERT_EQ(kindsOf(atHost), std::vector<HostEvent::Kind>{HostEvent::Kind::OtherVersion});
  EXPECT_EQ(atHost[0].otherVersion, kNewer);
  // The refusal was queued while the host read the hello, so no further step is needed before
  // taking it.
  const std::vector<JoinerEvent> atJoiner = feed(joiner, takeBytes(host.outgoing()), kStart);
  ASSERT_EQ(kindsOf(atJoiner), std::vector<Kind>{Kind::Refused});
  EXPECT_EQ(atJoiner[0].refusal.reason, RefusalReason::OtherVersion);
  EXPECT_EQ(atJoiner[0].refusal.hostVersion, kProtocolVersion);
  EXPECT_EQ(atJoiner[0].refusal.joinerVersion, kNewer);
}

}  // namespace
}  // namespace quelmora::network
