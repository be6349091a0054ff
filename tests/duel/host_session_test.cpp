// The host's sockets on the loopback address, served in-process: the right code joins and the wrong
// one is refused, a third player is told the host is busy, a friend who drops joins again and gets
// the whole screen, another version is told so, and bytes that are not the protocol are dropped
// while the friend plays on.
#include "host_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "connector.h"
#include "joiner_connection.h"
#include "poll_set.h"
#include "screen.h"
#include "socket_io.h"
#include "wire_conversion.h"

namespace quelmora::duel {
namespace {

using Clock = std::chrono::steady_clock;
using network::JoinerEvent;

constexpr char kCode[] = "ABCD-EFGH";
// Long enough for any loopback exchange on a loaded machine; a failing case ends there.
constexpr std::chrono::seconds kExchange{10};

// A joiner of the test's own, or a stranger sending raw bytes.
struct Client {
  network::SocketFd socket;
  // Null for a stranger, whose received bytes pump() then reads and throws away.
  std::unique_ptr<network::JoinerConnection> talk;
  std::vector<JoinerEvent> events;
  // Set by pump() alone, so it stays false when a test resets the socket itself.
  bool closedByHost = false;

  bool saw(JoinerEvent::Kind kind) const {
    for (const JoinerEvent& event : events) {
      if (event.kind == kind) return true;
    }
    return false;
  }

  // Sends what is queued, then reads until the socket has nothing more. Must be called again for
  // anything queued later, which serveUntil() does on every round.
  void pump() {
    if (!socket.valid()) return;
    if (talk) network::sendQueued(socket.get(), talk->outgoing());
    std::uint8_t buffer[network::kMaxFrameBytes];
    while (true) {
      const network::Received got = network::receiveSome(socket.get(), buffer, sizeof buffer);
      if (got.status == network::Received::Status::Nothing) return;
      // Any status other than Nothing or Bytes counts as the host closing. Resetting the socket
      // makes later pumps return at once and keeps it out of the wait in serveUntil().
      if (got.status != network::Received::Status::Bytes) {
        closedByHost = true;
        socket.reset();
        return;
      }
      // One read may hold several messages, and each receive() call gives back one event and the
      // bytes it used, so the loop moves on by that amount until the buffer is spent.
      for (std::size_t at = 0; talk && at < got.size;) {
        const auto step = talk->receive(buffer + at, got.size - at, Clock::now());
        at += step.consumed;
        if (step.event.kind != JoinerEvent::Kind::None) events.push_back(step.event);
        // Without this, a call that uses no bytes would repeat forever at the same place.
        if (step.consumed == 0) break;
      }
    }
  }
};

class HostSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // Port 0 lets the system pick a free port, so runs side by side don't collide.
    std::optional<network::Listener> listener = network::Listener::open("127.0.0.1", 0, error);
    if (!listener) GTEST_SKIP() << "no listening on the loopback address: " << error;
    // Read before the listener is moved into the session.
    port_ = listener->port();
    session_ = std::make_unique<HostSession>(std::move(*listener), kCode, 2);
  }

  // Returns as soon as the socket is connected; the join itself goes on only while serveUntil()
  // runs. A failed connection is an EXPECT because ASSERT can't be used in a function that returns
  // a value.
  std::unique_ptr<Client> connect(const std::string& code = kCode,
                                  std::uint16_t version = network::kProtocolVersion) {
    auto client = std::make_unique<Client>();
    std::string error;
    std::optional<network::SocketFd> socket =
        network::connectTo("127.0.0.1", port_, Clock::now() + kExchange, error);
    EXPECT_TRUE(socket) << error;
    if (socket) client->socket = std::move(*socket);
    client->talk = std::make_unique<network::JoinerConnection>(code, Clock::now(), version);
    // Not owned: the caller's client must outlive every later serveUntil(), or be taken out of the
    // list first.
    clients_.push_back(client.get());
    return client;
  }

  // Sends the bytes once, straight away, with no joiner connection behind them to answer the host.
  std::unique_ptr<Client> stranger(const std::string& bytes) {
    auto client = std::make_unique<Client>();
    std::string error;
    std::optional<network::SocketFd> socket =
        network::connectTo("127.0.0.1", port_, Clock::now() + kExchange, error);
    EXPECT_TRUE(socket) << error;
    if (socket) {
      client->socket = std::move(*socket);
      network::OutgoingQueue queue;
      queue.append(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      network::sendQueued(client->socket.get(), queue);
    }
    clients_.push_back(client.get());
    return client;
  }

  // Serves the host and the clients until `done` holds; whether it did before the limit.
  bool serveUntil(const std::function<bool()>& done) {
    // Host and clients take turns on this one thread, so nothing moves between them outside this
    // loop.
    const Clock::time_point limit = Clock::now() + kExchange;
    while (Clock::now() < limit) {
      session_->serve(Clock::now(), events_);
      for (Client* client : clients_) client->pump();
      // Checked before the wait, so a condition already met costs no delay.
      if (done()) return true;
      pollfd fds[HostSession::kMostDescriptors];
      network::PollSet wait;
      const std::size_t count = session_->waitFor(fds);
      // The host's descriptors and the clients' sockets share one wait, so traffic on either side
      // wakes the loop.
      for (std::size_t i = 0; i < count; ++i) wait.add(fds[i].fd, fds[i].events);
      for (Client* client : clients_) {
        if (client->socket.valid()) wait.add(client->socket.get(), POLLIN);
      }
      // Waits at most 20 ms, so the session gets a fresh time and the limit is checked even when
      // no socket stirs.
      const Clock::time_point soon = Clock::now() + std::chrono::milliseconds(20);
      wait.wait(&soon);
    }
    return false;
  }

  // An empty text matches every line, leaving the kind alone to decide. Events pile up over the
  // whole test, so an earlier one counts too.
  bool sessionSaw(SessionEvent::Kind kind, const std::string& text = "") const {
    for (const SessionEvent& event : events_) {
      if (event.kind == kind && event.line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::uint16_t port_ = 0;
  std::unique_ptr<HostSession> session_;
  std::vector<SessionEvent> events_;
  std::vector<Client*> clients_;
};

TEST_F(HostSessionTest, RightCodeJoinsAndItsKeysComeWrongCodeIsRefused) {
  auto wrong = connect("WXYZ-0000");
  ASSERT_TRUE(serveUntil([&] { return wrong->saw(JoinerEvent::Kind::Refused); }));
  // The first event must be the refusal, so nothing was told to the client before it.
  EXPECT_EQ(wrong->events.front().refusal.reason, network::RefusalReason::WrongCode);
  EXPECT_TRUE(sessionSaw(SessionEvent::Kind::kRefused, "Wrong code from 127.0.0.1"));
  EXPECT_FALSE(session_->friendHere());

  auto right = connect("abcd-efgh");  // as a friend may type it
  ASSERT_TRUE(serveUntil([&] { return right->saw(JoinerEvent::Kind::Welcomed); }));
  EXPECT_EQ(right->events.front().side, 2);
  EXPECT_TRUE(session_->friendHere());
  // Only queues the key; the next pump sends it.
  right->talk->sendKey({{'s', 0}, 1}, Clock::now());
  ASSERT_TRUE(serveUntil([&] { return sessionSaw(SessionEvent::Kind::kKey); }));
}

TEST_F(HostSessionTest, ThirdPlayerIsToldTheHostIsBusyAndTheFriendStays) {
  auto friendly = connect();
  // The friend has to be in before the third player connects, or it would be open which of the two
  // is told the host is busy.
  ASSERT_TRUE(serveUntil([&] { return friendly->saw(JoinerEvent::Kind::Welcomed); }));
  auto third = connect();
  ASSERT_TRUE(serveUntil([&] { return third->saw(JoinerEvent::Kind::Refused); }));
  EXPECT_EQ(third->events.front().refusal.reason, network::RefusalReason::Busy);
  EXPECT_TRUE(sessionSaw(SessionEvent::Kind::kRefused, "tried to join"));
  EXPECT_TRUE(session_->friendHere());
  EXPECT_FALSE(friendly->closedByHost);
}

TEST_F(HostSessionTest, FriendWhoDropsJoinsAgainAndGetsTheWholeScreen) {
  auto screen = std::make_unique<termconsole::ScreenModel>();
  screen->write("Player:2", 8);
  auto first = connect();
  ASSERT_TRUE(serveUntil([&] { return first->saw(JoinerEvent::Kind::Welcomed); }));
  session_->sendScreen(*screen);
  ASSERT_TRUE(serveUntil([&] { return first->saw(JoinerEvent::Kind::Screen); }));
  // Closes the friend's end without a goodbye. The client stays in the list, where pump() passes
  // over its invalid socket.
  first->socket.reset();
  // Waiting for this before joining again matters: while the host still counts the first friend as
  // here, a second player is refused as busy.
  ASSERT_TRUE(serveUntil([&] { return sessionSaw(SessionEvent::Kind::kFriendGone); }));
  EXPECT_FALSE(session_->friendHere());

  auto again = connect();
  ASSERT_TRUE(serveUntil([&] { return again->saw(JoinerEvent::Kind::Welcomed); }));
  // The new connection starts with no screen from the old one, so the match below shows that the
  // whole of it was sent again.
  session_->sendScreen(*screen);
  ASSERT_TRUE(serveUntil([&] { return again->saw(JoinerEvent::Kind::Screen); }));
  auto sent = std::make_unique<network::Screen>();
  // The joiner holds the screen in its network form, so the expected one is converted before
  // comparing.
  screenForWire(*screen, *sent);
  EXPECT_TRUE(network::sameScreen(again->talk->screen(), *sent));
}

TEST_F(HostSessionTest, OtherVersionIsToldSoOnBothSides) {
  // The code is the right one, which leaves the version as the only ground for refusal.
  auto other = connect(kCode, network::kProtocolVersion + 1);
  ASSERT_TRUE(serveUntil([&] { return other->saw(JoinerEvent::Kind::Refused); }));
  const network::Refused refusal = other->events.front().refusal;
  EXPECT_EQ(refusal.reason, network::RefusalReason::OtherVersion);
  EXPECT_EQ(refusal.hostVersion, network::kProtocolVersion);
  EXPECT_TRUE(sessionSaw(SessionEvent::Kind::kRefused,
                         "version " + std::to_string(network::kProtocolVersion + 1)));
}

// A browser, a scanner's garbage, a frame longer than any: each connection is closed at once, and
// the friend plays on.
TEST_F(HostSessionTest, BytesThatAreNotTheProtocolAreDroppedWhileTheFriendPlays) {
  auto friendly = connect();
  ASSERT_TRUE(serveUntil([&] { return friendly->saw(JoinerEvent::Kind::Welcomed); }));
  // The second string gives its length, 11, because it contains zero bytes that would otherwise
  // end it early. The last is 3 + 5000 = 5003 bytes.
  const std::vector<std::string> strangers = {
      "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
      std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11),
      std::string("\x01\xff\xff", 3) + std::string(5000, 'Q'),
  };
  for (const std::string& bytes : strangers) {
    auto client = stranger(bytes);
    EXPECT_TRUE(serveUntil([&] { return client->closedByHost; })) << bytes.size() << " bytes";
    // The stranger is destroyed at the end of this round, so its pointer must go first. It is the
    // last entry because stranger() has just added it.
    clients_.pop_back();
  }
  EXPECT_TRUE(session_->friendHere());
  // No key was sent earlier in this test, so the key event can only come from this one, over the
  // connection that was open throughout.
  friendly->talk->sendKey({{'q', 0}, 1}, Clock::now());
  EXPECT_TRUE(serveUntil([&] { return sessionSaw(SessionEvent::Kind::kKey); }));
}

}  // namespace
}  // namespace quelmora::duel
