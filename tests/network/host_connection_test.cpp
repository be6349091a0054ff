// The host's side of a connection with scripted time: the hello's answers, the friend's keys,
// keep-alive, and every way a connection is dropped.
#include "host_connection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversation.h"
#include "network_screens.h"
#include "screen_delta_format.h"

namespace quelmora::network {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using testing::Bytes;
using testing::concat;
using testing::frameOf;
using testing::kindsOf;
using testing::rawFrame;
using testing::takeFrames;
using Clock = HostConnection::Clock;
using Kind = HostEvent::Kind;

constexpr char kCode[] = "QM7K-2B9X";
// The side the host gives the friend. It goes out in the welcome and marks the friend's events,
// whatever side the friend's own messages name.
constexpr std::uint8_t kFriendSide = 2;
// An hour past the clock's epoch, so that no test starts at the clock's zero value.
const Clock::time_point kStart = Clock::time_point{} + std::chrono::hours(1);
constexpr std::uint16_t kUpCode = 72;  // after the extended prefix
constexpr std::uint16_t kEnterCode = 13;
const KeyPress kUp = {{key_shape::kExtendedPrefix, kUpCode}, 2};

class HostConnectionTest : public ::testing::Test {
 protected:
  HostConnectionTest() { reconnect(kStart); }

  // A new connection from the same address, as after the friend runs join again.
  void reconnect(Clock::time_point at) {
    // Only the connection is replaced. The limiter and the address stay, so wrong codes given on
    // one connection count against the next.
    connection = std::make_unique<HostConnection>(code, limiter, kFriendSide, from, at);
  }
  // `busy` says whether another game is on. It is handed over with each receive and not kept from
  // the constructor.
  std::vector<HostEvent> feed(const Bytes& bytes, Clock::time_point at, bool busy = false) {
    return testing::feed(*connection, bytes, at, busy);
  }
  // Empties the queue, which stands for the socket having sent everything. Tests that ask
  // shouldClose before and after depend on this.
  std::vector<Bytes> sent() { return takeFrames(connection->outgoing()); }
  void join() {
    ASSERT_EQ(kindsOf(feed(frameOf(Hello{kProtocolVersion, kCode}), kStart)),
              std::vector<Kind>{Kind::Joined});
    // Discards the welcome, so that a later sent() holds only what the test itself caused.
    sent();
  }

  JoinCode code{kCode};
  AttemptLimiter limiter;
  AddressKey from = ipv4Key({127, 0, 0, 1});
  // Declared last and so destroyed first, before the code and the limiter it was built with.
  std::unique_ptr<HostConnection> connection;
};

TEST_F(HostConnectionTest, TheRightCodeIsWelcomedWithTheFriendsSide) {
  // The code matches in lower case and without its dash.
  const std::vector<HostEvent> events = feed(frameOf(Hello{kProtocolVersion, "qm7k2b9x"}), kStart);
  EXPECT_EQ(kindsOf(events), std::vector<Kind>{Kind::Joined});
  EXPECT_EQ(sent(), std::vector<Bytes>{frameOf(Welcome{kFriendSide})});
  EXPECT_TRUE(connection->joined());
}

// The checks have an order: the first row is refused for its version although its code is empty,
// and the second for the game going on although its code is right. The version refusal carries the
// host's version, then the friend's 7.
TEST_F(HostConnectionTest, EachRefusalIsAnsweredThenTheConnectionCloses) {
  const struct {
    const char* what;
    Hello hello;
    bool busy;
    Kind kind;
    Refused refusal;
  } cases[] = {
      {"another version", Hello{7, ""}, false, Kind::OtherVersion,
       Refused{RefusalReason::OtherVersion, kProtocolVersion, 7, 0}},
      {"another game on", Hello{kProtocolVersion, kCode}, true, Kind::Busy,
       Refused{RefusalReason::Busy}},
      {"a wrong code", Hello{kProtocolVersion, "QM7K-2B9Y"}, false, Kind::WrongCode,
       Refused{RefusalReason::WrongCode}},
  };
  for (const auto& c : cases) {
    reconnect(kStart);
    const std::vector<HostEvent> events = feed(frameOf(c.hello), kStart, c.busy);
    EXPECT_EQ(kindsOf(events), std::vector<Kind>{c.kind}) << c.what;
    // This has to be asked before sent() empties the queue. Closing now would lose the answer, so
    // the connection stays open until the queue is empty.
    EXPECT_FALSE(connection->shouldClose(kStart)) << c.what << ": the answer is not sent yet";
    EXPECT_EQ(sent(), std::vector<Bytes>{frameOf(c.refusal)}) << c.what;
    EXPECT_TRUE(connection->shouldClose(kStart)) << c.what;
    // Nothing more is read, whatever comes.
    EXPECT_TRUE(feed(frameOf(Hello{kProtocolVersion, kCode}), kStart).empty()) << c.what;
    EXPECT_TRUE(sent().empty()) << c.what;
  }
}

TEST_F(HostConnectionTest, WrongCodesMakeTheAddressWaitBeforeItsCodeIsRead) {
  // Two wrong codes are free and the third, at kStart, makes the address wait 5 seconds. Each
  // needs a new connection, since a refused one reads nothing more.
  for (int i = 0; i < 3; ++i) {
    reconnect(kStart);
    EXPECT_EQ(kindsOf(feed(frameOf(Hello{kProtocolVersion, "WRONG-CODE"}), kStart)),
              std::vector<Kind>{Kind::WrongCode});
  }
  // Even the right code is refused unread until the wait is over.
  reconnect(kStart + seconds{1});
  const std::vector<HostEvent> held =
      feed(frameOf(Hello{kProtocolVersion, kCode}), kStart + seconds{1});
  ASSERT_EQ(kindsOf(held), std::vector<Kind>{Kind::Held});
  // One of the 5 seconds has passed, so 4 are left, and the friend is told the same number.
  EXPECT_EQ(held[0].wait, seconds{4});
  EXPECT_EQ(sent(), std::vector<Bytes>{frameOf(
                        Refused{RefusalReason::TryLater, kProtocolVersion, kProtocolVersion, 4})});
  // The wait ends at exactly 5 seconds: the attempt refused at 1 second was not counted as another
  // wrong code and did not lengthen it.
  reconnect(kStart + seconds{5});
  EXPECT_EQ(kindsOf(feed(frameOf(Hello{kProtocolVersion, kCode}), kStart + seconds{5})),
            std::vector<Kind>{Kind::Joined});
}

// The last two rows are well-formed frames, dropped only for coming before the hello. With no
// answer queued there is nothing to wait for, so the connection may close at once.
TEST_F(HostConnectionTest, BytesThatAreNotTheProtocolDropTheConnectionAtOnce) {
  const struct {
    const char* what;
    Bytes bytes;
    DropReason drop;
  } cases[] = {
      {"a web browser", Bytes{'G', 'E', 'T', ' ', '/', ' ', 'H', 'T', 'T', 'P', '/', '1'},
       DropReason::UnknownType},
      {"a frame too long", Bytes{static_cast<std::uint8_t>(MessageType::Hello), 0xFF, 0xFF},
       DropReason::TooLong},
      {"a hello without magic", rawFrame(1, {'S', 'S', 'H', '-', 0, 1, 0}), DropReason::Malformed},
      {"a key before the hello", frameOf(Key{kUp}), DropReason::Unexpected},
      {"a ping before the hello", frameOf(Ping{1}), DropReason::Unexpected},
  };
  for (const auto& c : cases) {
    reconnect(kStart);
    const std::vector<HostEvent> events = feed(c.bytes, kStart);
    ASSERT_EQ(kindsOf(events), std::vector<Kind>{Kind::Dropped}) << c.what;
    EXPECT_EQ(events[0].drop, c.drop) << c.what;
    EXPECT_TRUE(connection->shouldClose(kStart)) << c.what;
    EXPECT_TRUE(sent().empty()) << c.what << ": a stranger is told nothing";
  }
}

// What the host's ticks report when the bytes of `script` arrive at the times given.
struct Arrival {
  milliseconds at;
  Bytes bytes;
};

TEST_F(HostConnectionTest, SendersThatStallAreDroppedOnTime) {
  const Bytes hello = frameOf(Hello{kProtocolVersion, kCode});
  const Bytes half(hello.begin(), hello.begin() + 5);
  // A frame's time runs from its first byte and is not renewed by later ones. The hello must
  // therefore be long enough to be still incomplete when kStalledFrame is reached.
  std::vector<Arrival> slow;  // a byte a second: each is on time, the frame is not
  for (std::size_t i = 0; i < hello.size(); ++i)
    slow.push_back({seconds{static_cast<long>(i)}, {hello[i]}});
  const struct {
    const char* what;
    std::vector<Arrival> arrivals;
    milliseconds dropAt;
    DropReason drop;
  } cases[] = {
      {"nothing at all", {}, limits::kHandshake, DropReason::HandshakeTimeout},
      {"half a hello",
       {{seconds{1}, half}},
       seconds{1} + limits::kStalledFrame,
       DropReason::StalledFrame},
      {"a hello a byte a second", slow, limits::kStalledFrame, DropReason::StalledFrame},
  };
  for (const auto& c : cases) {
    reconnect(kStart);
    std::size_t next = 0;
    std::vector<HostEvent> events;
    milliseconds now{0};
    // Scripted time moves in steps of 250 ms. Bytes due at a step are fed before its tick, as when
    // data and a deadline come together.
    for (; now <= c.dropAt && events.empty(); now += milliseconds{250}) {
      for (; next < c.arrivals.size() && c.arrivals[next].at <= now; ++next) {
        events = feed(c.arrivals[next].bytes, kStart + now);
      }
      if (events.empty()) {
        const HostEvent ticked = connection->tick(kStart + now);
        if (ticked.kind != Kind::None) events.push_back(ticked);
      }
      if (events.empty()) {
        // After a tick with nothing to report, the next deadline must not lie in the past, or a
        // host that sleeps until then would wake again and again for nothing.
        EXPECT_LE(kStart + now, connection->nextDeadline()) << c.what;
      }
    }
    ASSERT_EQ(kindsOf(events), std::vector<Kind>{Kind::Dropped}) << c.what;
    EXPECT_EQ(events[0].drop, c.drop) << c.what;
    // The loop adds one more step after the drop, which is taken off here: a drop seen at 3000 ms
    // leaves `now` at 3250. The limits must be multiples of 250 ms for this to match exactly.
    EXPECT_EQ(now - milliseconds{250}, c.dropAt) << c.what;
  }
}

TEST_F(HostConnectionTest, TheFriendsKeysComeOutAndPingsAreAnswered) {
  join();
  const KeyPress enter = {{kEnterCode, 0}, 1};
  // Three frames arrive in one piece. The ping between the keys gives no event, only a pong with
  // its number, and the keys keep their order.
  const std::vector<HostEvent> events =
      feed(concat({frameOf(Key{kUp}), frameOf(Ping{42}), frameOf(Key{enter})}), kStart);
  ASSERT_EQ(kindsOf(events), (std::vector<Kind>{Kind::Key, Kind::Key}));
  EXPECT_EQ(events[0].key, kUp);
  EXPECT_EQ(events[1].key, enter);
  EXPECT_EQ(sent(), std::vector<Bytes>{frameOf(Pong{42})});
}

TEST_F(HostConnectionTest, AQuietFriendIsPingedThenDroppedForSilence) {
  join();
  std::vector<Bytes> pings;
  HostEvent event;
  milliseconds now{0};
  // Nothing is fed, so the silence runs from the join at kStart. The queue is emptied after each
  // tick to collect the pings.
  for (; now <= limits::kSilence && event.kind == Kind::None; now += milliseconds{500}) {
    event = connection->tick(kStart + now);
    for (const Bytes& frame : sent()) pings.push_back(frame);
  }
  EXPECT_EQ(event.kind, Kind::Dropped);
  EXPECT_EQ(event.drop, DropReason::Silence);
  // At the last interval the drop comes in place of a ping. With a silence of 15 seconds and a
  // ping each 5, pings would go out at 5 and 10 and the drop at 15, so 15 / 5 - 1 = 2.
  EXPECT_EQ(pings.size(), static_cast<std::size_t>(limits::kSilence / limits::kPingInterval) - 1);
  for (const Bytes& frame : pings)
    EXPECT_EQ(frame[0], static_cast<std::uint8_t>(MessageType::Ping));
}

TEST_F(HostConnectionTest, TheFriendLeavingOrVanishingEndsTheConnection) {
  join();
  const std::vector<HostEvent> left = feed(frameOf(Goodbye{1, GoodbyeReason::Closed}), kStart);
  ASSERT_EQ(kindsOf(left), std::vector<Kind>{Kind::Left});
  // The goodbye sent above names side 1, yet the event names the friend's: the host goes by the
  // side it gave, not by what the message claims.
  EXPECT_EQ(left[0].goodbye.side, kFriendSide);
  EXPECT_EQ(left[0].goodbye.reason, GoodbyeReason::Closed);
  EXPECT_TRUE(connection->shouldClose(kStart));

  reconnect(kStart);
  join();
  // The stream ended without a goodbye, which is reported as a drop and not as the friend leaving.
  EXPECT_EQ(connection->peerClosed().drop, DropReason::PeerClosed);
  // A screen frame is the host's to send, never the friend's.
  reconnect(kStart);
  join();
  // A lone flags byte, enough for a valid screen part, so the frame is refused for its direction
  // and not as malformed.
  const Bytes screen = {screen_delta::kFlagLast};
  EXPECT_EQ(feed(frameOf(ScreenPart{screen.data(), screen.size()}), kStart)[0].drop,
            DropReason::Unexpected);
}

TEST_F(HostConnectionTest, TheHostSendsTheScreenThenOnlyItsChanges) {
  Screen screen;
  screen.resize(47, 30);
  // Before the hello is accepted there is no friend to show a screen to, so the call reports
  // failure.
  EXPECT_FALSE(connection->sendScreen(screen, kStart));  // not joined yet
  join();
  testing::putText(screen, 0, 0, 7, "menu");
  ASSERT_TRUE(connection->sendScreen(screen, kStart));
  const std::vector<Bytes> whole = sent();
  // Column 4 is the first after "menu", so one cell differs from the screen sent before.
  testing::putText(screen, 4, 0, 7, "!");
  ASSERT_TRUE(connection->sendScreen(screen, kStart));
  const std::vector<Bytes> change = sent();
  ASSERT_EQ(whole.size(), 1u);
  ASSERT_EQ(change.size(), 1u);
  EXPECT_LT(change[0].size(), whole[0].size());
  // A new connection (the friend back) starts from the whole screen again.
  reconnect(kStart);
  join();
  ASSERT_TRUE(connection->sendScreen(screen, kStart));
  const std::vector<Bytes> again = sent();
  ASSERT_EQ(again.size(), 1u);
  // The payload's first byte holds the flags. The size goes with a whole screen and is left out of
  // a change; what was last sent is remembered by each connection, so a new one begins with the
  // size again.
  EXPECT_NE(again[0][kFrameHeaderBytes] & screen_delta::kFlagSize, 0);
  EXPECT_EQ(change[0][kFrameHeaderBytes] & screen_delta::kFlagSize, 0);
}

TEST_F(HostConnectionTest, GoodbyeIsTheLastMessage) {
  join();
  SaveValues save;
  save.values[save_layout::kSide] = 1;
  ASSERT_TRUE(connection->sendNotice({NoticeKind::HostAlone, 1}, kStart));
  ASSERT_TRUE(connection->sendSaveRecord(save, kStart));
  ASSERT_TRUE(connection->sendGoodbye({1, GoodbyeReason::Quit}, kStart));
  // Once the goodbye is queued, later messages are refused, so that nothing can follow it.
  EXPECT_FALSE(connection->sendNotice({NoticeKind::PlayerBack, 1}, kStart));
  EXPECT_FALSE(connection->shouldClose(kStart));
  // A friend who never reads would keep the queue full and the connection open, so kLinger after
  // the goodbye it closes even with bytes unsent.
  EXPECT_TRUE(connection->shouldClose(kStart + limits::kLinger));  // never read: closed anyway
  EXPECT_EQ(sent(), (std::vector<Bytes>{frameOf(Notice{NoticeKind::HostAlone, 1}),
                                        frameOf(SaveRecord{save}),
                                        frameOf(Goodbye{1, GoodbyeReason::Quit})}));
  EXPECT_TRUE(connection->shouldClose(kStart));
}

TEST_F(HostConnectionTest, AFriendWhoStopsReadingIsDroppedWithinTheQueuesBound) {
  join();
  Screen screen;
  // The largest screen makes each round's change as big as it can be, so the queue fills in few
  // rounds.
  screen.resize(Screen::kMaxColumns, Screen::kMaxRows);
  bool queued = true;
  for (int round = 0; queued && round < 100; ++round) {
    // Every cell changes each round, and nothing is ever sent.
    for (int i = 0; i < screen.columns() * screen.rows(); ++i) {
      // The letter in a cell stays the same from round to round; it is `round` in the second value
      // that makes each cell differ from what was last queued.
      screen.setCell(i % screen.columns(), i / screen.columns(),
                     {static_cast<std::uint16_t>('a' + i % 26), static_cast<std::uint16_t>(round),
                      CellKind::Single});
    }
    queued = connection->sendScreen(screen, kStart);
    // Checked after the refused send too: a screen that does not fit must not push the queue past
    // its bound.
    EXPECT_LE(connection->outgoing().size(), kOutgoingCapacity);
  }
  EXPECT_FALSE(queued);
  // The failed send only returns false. The drop and its reason come out of the next tick, so the
  // host learns of it as of any other.
  const HostEvent event = connection->tick(kStart);
  EXPECT_EQ(event.kind, Kind::Dropped);
  EXPECT_EQ(event.drop, DropReason::Backlog);
  // Unlike after a refusal or a goodbye, the queue is not waited for: it is still full here, and
  // the connection may close at once.
  EXPECT_TRUE(connection->shouldClose(kStart));
}

}  // namespace
}  // namespace quelmora::network
