// The relay's loop: accepted connections paired with their own to the host, and bytes queued with
// the moment each may go on.
#include "delaying_relay.h"

#include <poll.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "connector.h"
#include "platform_calls.h"
#include "socket_io.h"

namespace quelmora::testing {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPollMilliseconds = 5;
constexpr std::chrono::seconds kConnectTime{5};

// Bytes read from one end, waiting for their moment to be written to the other.
struct Held {
  Clock::time_point due;
  std::vector<std::uint8_t> bytes;
};

// One direction of a carried connection.
struct Direction {
  int from = -1;
  int to = -1;
  std::deque<Held> held;
  bool ended = false;  // `from` has closed: `to` is shut once all is written
};

struct Carried {
  network::SocketFd joiner;
  network::SocketFd host;
  Direction up;    // the joiner's bytes to the host
  Direction down;  // the host's to the joiner
};

// Reads what `direction.from` has, held until `delay` has passed.
void readInto(Direction& direction, std::chrono::milliseconds delay) {
  std::uint8_t buffer[4096];
  while (!direction.ended) {
    const network::Received got = network::receiveSome(direction.from, buffer, sizeof buffer);
    if (got.status == network::Received::Status::Nothing) return;
    if (got.status != network::Received::Status::Bytes) {
      direction.ended = true;
      return;
    }
    direction.held.push_back({Clock::now() + delay, {buffer, buffer + got.size}});
  }
}

// Writes what is due; false once the direction has ended and everything has gone.
bool writeDue(Direction& direction) {
  while (!direction.held.empty() && direction.held.front().due <= Clock::now()) {
    Held& first = direction.held.front();
    const ssize_t sent =
        network::platform::sendSome(direction.to, first.bytes.data(), first.bytes.size());
    if (sent <= 0) return false;
    first.bytes.erase(first.bytes.begin(), first.bytes.begin() + sent);
    if (!first.bytes.empty()) return true;
    direction.held.pop_front();
  }
  return !(direction.ended && direction.held.empty());
}

}  // namespace

DelayingRelay::DelayingRelay(std::uint16_t hostPort, std::chrono::milliseconds delay)
    : hostPort_(hostPort), delay_(delay) {
  std::string error;
  std::optional<network::Listener> listener = network::Listener::open("127.0.0.1", 0, error);
  if (!listener) return;
  port_ = listener->port();
  thread_ = std::thread(
      [this, listening = std::move(*listener)]() mutable { run(std::move(listening)); });
}

DelayingRelay::~DelayingRelay() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void DelayingRelay::run(network::Listener listener) {
  std::vector<std::unique_ptr<Carried>> carried;
  while (!stop_) {
    std::vector<pollfd> fds = {{listener.fd(), POLLIN, 0}};
    for (const auto& pair : carried) {
      fds.push_back({pair->joiner.get(), POLLIN, 0});
      fds.push_back({pair->host.get(), POLLIN, 0});
    }
    poll(fds.data(), fds.size(), kPollMilliseconds);
    while (std::optional<network::Accepted> accepted = listener.accept()) {
      std::string error;
      std::optional<network::SocketFd> host =
          network::connectTo("127.0.0.1", hostPort_, Clock::now() + kConnectTime, error);
      if (!host) continue;  // the joiner's connection closes unanswered
      auto pair = std::make_unique<Carried>();
      pair->joiner = std::move(accepted->socket);
      pair->host = std::move(*host);
      pair->up.from = pair->down.to = pair->joiner.get();
      pair->down.from = pair->up.to = pair->host.get();
      carried.push_back(std::move(pair));
    }
    for (auto it = carried.begin(); it != carried.end();) {
      Carried& pair = **it;
      readInto(pair.up, delay_);
      readInto(pair.down, delay_);
      // Either end closing closes the other once its bytes have gone, as a link would.
      if (!writeDue(pair.up) || !writeDue(pair.down)) {
        it = carried.erase(it);
      } else {
        ++it;
      }
    }
  }
}

}  // namespace quelmora::testing
