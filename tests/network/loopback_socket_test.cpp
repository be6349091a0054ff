// Sockets on the loopback address only: listening on any free port, connecting, accepting without
// blocking, bytes both ways through the queues, a vanished peer without SIGPIPE (and a SIGPIPE sent
// meanwhile kept), and a whole join over a real connection. Every wait is bounded by a deadline.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <string>
#include <vector>

#include "connector.h"
#include "host_connection.h"
#include "joiner_connection.h"
#include "listener.h"
#include "network_screens.h"
#include "poll_set.h"
#include "screen.h"
#include "socket_io.h"

namespace quelmora::network {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

// Long enough for anything on loopback; only a broken test ever waits it out.
constexpr seconds kPatience{5};
constexpr std::size_t kReadSize = 4096;

bool closeOnExecAndNonBlocking(int fd) {
  return (fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0 && (fcntl(fd, F_GETFL) & O_NONBLOCK) != 0;
}

// Waits for `events` on `fd`, at most kPatience.
bool waitFor(int fd, short events) {
  PollSet set;
  const std::size_t slot = set.add(fd, events);
  const Clock::time_point deadline = Clock::now() + kPatience;
  return set.wait(&deadline) == 1 && (set.ready(slot) & (events | POLLHUP | POLLERR)) != 0;
}

// A listener on `address`, or nothing where the machine lacks that family.
std::optional<Listener> listenOn(const char* address) {
  std::string error;
  std::optional<Listener> listener = Listener::open(address, 0, error);
  if (!listener) std::cerr << address << ": " << error << "\n";
  return listener;
}

struct Pair {
  SocketFd joiner;
  Accepted host;
};

std::optional<Pair> connectPair(Listener& listener, const char* address) {
  std::string error;
  std::optional<SocketFd> joiner =
      connectTo(address, listener.port(), Clock::now() + kPatience, error);
  EXPECT_TRUE(joiner) << error;
  if (!joiner || !waitFor(listener.fd(), POLLIN)) return std::nullopt;
  std::optional<Accepted> accepted = listener.accept();
  EXPECT_TRUE(accepted);
  if (!accepted) return std::nullopt;
  return Pair{std::move(*joiner), std::move(*accepted)};
}

std::string receiveText(int fd) {
  std::uint8_t buffer[kReadSize];
  if (!waitFor(fd, POLLIN)) return "(nothing in time)";
  const Received received = receiveSome(fd, buffer, sizeof buffer);
  if (received.status == Received::Status::Closed) return "(closed)";
  return std::string(buffer, buffer + received.size);
}

TEST(LoopbackSocketTest, AnyFreePortCarriesBytesBothWays) {
  for (const char* address : {"127.0.0.1", "::1"}) {
    std::optional<Listener> listener = listenOn(address);
    if (!listener && std::string(address) == "::1") continue;  // no IPv6 here
    ASSERT_TRUE(listener) << address;
    EXPECT_NE(listener->port(), 0) << address;
    EXPECT_TRUE(closeOnExecAndNonBlocking(listener->fd())) << address;
    EXPECT_FALSE(listener->accept()) << address << ": nobody has connected";

    std::optional<Pair> pair = connectPair(*listener, address);
    ASSERT_TRUE(pair) << address;
    EXPECT_EQ(pair->host.address, address);
    EXPECT_TRUE(closeOnExecAndNonBlocking(pair->joiner.get())) << address;
    EXPECT_TRUE(closeOnExecAndNonBlocking(pair->host.socket.get())) << address;

    OutgoingQueue toHost;
    const std::string hello = "hello host";
    toHost.append(reinterpret_cast<const std::uint8_t*>(hello.data()), hello.size());
    EXPECT_EQ(sendQueued(pair->joiner.get(), toHost), SendOutcome::Sent);
    EXPECT_TRUE(toHost.empty());
    EXPECT_EQ(receiveText(pair->host.socket.get()), hello) << address;

    closeConnection(pair->joiner);
    EXPECT_EQ(receiveText(pair->host.socket.get()), "(closed)") << address;
  }
}

TEST(LoopbackSocketTest, TheLoopbackKeyIsTheAddresss) {
  std::optional<Listener> listener = listenOn("127.0.0.1");
  ASSERT_TRUE(listener);
  std::optional<Pair> pair = connectPair(*listener, "127.0.0.1");
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->host.key, ipv4Key({127, 0, 0, 1}));
}

// Sends a byte at a time to `pair`'s host, which has gone, until a send fails or kPatience passes:
// the first bytes may still be taken, the peer's reset fails a later send.
SendOutcome sendUntilFailed(Pair& pair) {
  SendOutcome outcome = SendOutcome::Sent;
  const Clock::time_point deadline = Clock::now() + kPatience;
  while (outcome != SendOutcome::Failed && Clock::now() < deadline) {
    OutgoingQueue queue;
    const std::uint8_t byte = 1;
    queue.append(&byte, 1);
    outcome = sendQueued(pair.joiner.get(), queue);
    waitFor(pair.joiner.get(), POLLIN);
  }
  return outcome;
}

TEST(LoopbackSocketTest, AVanishedPeerIsAnErrorNotASignal) {
  std::optional<Listener> listener = listenOn("127.0.0.1");
  ASSERT_TRUE(listener);
  std::optional<Pair> pair = connectPair(*listener, "127.0.0.1");
  ASSERT_TRUE(pair);
  pair->host.socket.reset();
  // SIGPIPE's default action would end this test program.
  EXPECT_EQ(sendUntilFailed(*pair), SendOutcome::Failed);
}

std::atomic<int> sigpipes{0};

void countSigpipe(int) {
  sigpipes.fetch_add(1);
}

// A program that acts on SIGPIPE (the terminal front end gives the terminal back and ends) sees
// none from a vanished peer, whichever way the system keeps it off; and one that was sent to the
// program, waiting while it was blocked, still arrives after the sends.
TEST(LoopbackSocketTest, AVanishedPeerRaisesNoSigpipeAndASentOneStillArrives) {
  struct sigaction counting = {};
  counting.sa_handler = countSigpipe;
  sigemptyset(&counting.sa_mask);
  struct sigaction before = {};
  ASSERT_EQ(sigaction(SIGPIPE, &counting, &before), 0);
  sigset_t sigpipe;
  sigemptyset(&sigpipe);
  sigaddset(&sigpipe, SIGPIPE);
  for (const bool sentMeanwhile : {false, true}) {
    sigpipes.store(0);
    std::optional<Listener> listener = listenOn("127.0.0.1");
    ASSERT_TRUE(listener);
    std::optional<Pair> pair = connectPair(*listener, "127.0.0.1");
    ASSERT_TRUE(pair);
    pair->host.socket.reset();
    if (sentMeanwhile) {
      sigprocmask(SIG_BLOCK, &sigpipe, nullptr);
      raise(SIGPIPE);
    }
    EXPECT_EQ(sendUntilFailed(*pair), SendOutcome::Failed) << sentMeanwhile;
    EXPECT_EQ(sigpipes.load(), 0) << sentMeanwhile;
    sigprocmask(SIG_UNBLOCK, &sigpipe, nullptr);
    EXPECT_EQ(sigpipes.load(), sentMeanwhile ? 1 : 0) << sentMeanwhile;
  }
  sigaction(SIGPIPE, &before, nullptr);
}

TEST(LoopbackSocketTest, AFullSocketLeavesTheRestQueued) {
  std::optional<Listener> listener = listenOn("127.0.0.1");
  ASSERT_TRUE(listener);
  std::optional<Pair> pair = connectPair(*listener, "127.0.0.1");
  ASSERT_TRUE(pair);
  constexpr std::size_t kChunk = 64 * 1024;
  constexpr std::size_t kMostChunks = 1024;  // far past any socket buffer
  OutgoingQueue queue(kChunk * kMostChunks);
  const std::vector<std::uint8_t> chunk(kChunk, 'x');
  SendOutcome outcome = SendOutcome::Sent;
  for (std::size_t i = 0; i < kMostChunks && outcome == SendOutcome::Sent; ++i) {
    queue.append(chunk);
    outcome = sendQueued(pair->joiner.get(), queue);
  }
  EXPECT_EQ(outcome, SendOutcome::Blocked);
  EXPECT_FALSE(queue.empty());
}

TEST(LoopbackSocketTest, AClosedPortRefusesAtOnce) {
  std::uint16_t port = 0;
  {
    std::optional<Listener> listener = listenOn("127.0.0.1");
    ASSERT_TRUE(listener);
    port = listener->port();
  }
  std::string error;
  EXPECT_FALSE(connectTo("127.0.0.1", port, Clock::now() + kPatience, error));
  EXPECT_FALSE(error.empty());
}

// The host's and the joiner's connections over a real socket pair, driven as the program will
// drive them: poll, read, feed, send.
TEST(LoopbackSocketTest, AJoinOverARealConnection) {
  std::optional<Listener> listener = listenOn("127.0.0.1");
  ASSERT_TRUE(listener);
  std::optional<Pair> pair = connectPair(*listener, "127.0.0.1");
  ASSERT_TRUE(pair);
  const JoinCode code("QM7K-2B9X");
  AttemptLimiter limiter;
  HostConnection host(code, limiter, 2, pair->host.key, Clock::now());
  JoinerConnection joiner("QM7K-2B9X", Clock::now());
  Screen screen;
  screen.resize(47, 30);
  testing::putText(screen, 0, 0, 7, "Quelmora");

  bool welcomed = false;
  bool shown = false;
  std::vector<HostEvent::Kind> hostKinds;
  const Clock::time_point deadline = Clock::now() + kPatience;
  while (!shown && Clock::now() < deadline) {
    ASSERT_NE(sendQueued(pair->joiner.get(), joiner.outgoing()), SendOutcome::Failed);
    ASSERT_NE(sendQueued(pair->host.socket.get(), host.outgoing()), SendOutcome::Failed);
    PollSet set;
    const std::size_t hostSlot = set.add(pair->host.socket.get(), POLLIN);
    const std::size_t joinerSlot = set.add(pair->joiner.get(), POLLIN);
    ASSERT_GT(set.wait(&deadline), 0);
    std::uint8_t buffer[kReadSize];
    if (set.ready(hostSlot) & POLLIN) {
      const Received got = receiveSome(pair->host.socket.get(), buffer, sizeof buffer);
      ASSERT_EQ(got.status, Received::Status::Bytes);
      for (std::size_t at = 0; at < got.size;) {
        const HostConnection::Step step =
            host.receive(buffer + at, got.size - at, Clock::now(), false);
        at += step.consumed;
        if (step.event.kind == HostEvent::Kind::None) continue;
        hostKinds.push_back(step.event.kind);
        if (step.event.kind == HostEvent::Kind::Joined) {
          ASSERT_TRUE(host.sendScreen(screen, Clock::now()));
        }
      }
    }
    if (set.ready(joinerSlot) & POLLIN) {
      const Received got = receiveSome(pair->joiner.get(), buffer, sizeof buffer);
      ASSERT_EQ(got.status, Received::Status::Bytes);
      for (std::size_t at = 0; at < got.size;) {
        const JoinerConnection::Step step =
            joiner.receive(buffer + at, got.size - at, Clock::now());
        at += step.consumed;
        welcomed = welcomed || step.event.kind == JoinerEvent::Kind::Welcomed;
        shown = shown || step.event.kind == JoinerEvent::Kind::Screen;
      }
    }
  }
  EXPECT_EQ(hostKinds, std::vector<HostEvent::Kind>{HostEvent::Kind::Joined});
  EXPECT_TRUE(welcomed);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(sameScreen(joiner.screen(), screen));
}

}  // namespace
}  // namespace quelmora::network
