// What a move costs between two terminals on the loopback address: quelmora-duel's host runs on a
// pseudo-terminal as a player's, and this program is its friend, joining through the protocol
// itself. For each key of a game, played by the side whose turn it is, it prints the time from the
// key on one side to the frame on the other (the host's key to the friend's complete screen, the
// friend's key to the host's terminal, and the friend's key back to its own screen), and the bytes
// on the wire for an arrow and for a stone beside the bytes the host's terminal got for the same
// frame. Figures only.
//
// usage: duel_latency [--games N]
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "connector.h"
#include "joiner_connection.h"
#include "long_game.h"
#include "pty_child.h"
#include "referee.h"
#include "referee_moves.h"
#include "socket_io.h"

namespace {

using Clock = std::chrono::steady_clock;
using quelmora::network::JoinerEvent;

constexpr char kCode[] = "bench-code-1";
constexpr std::chrono::seconds kDeadline{10};
constexpr int kEnterCode = 13;
constexpr int kExtended = 224;

// The host's pseudo-terminal, whose output this program reads itself while it times a key.
class HostTerminal : public quelmora::testing::PtyChild {
 public:
  using PtyChild::PtyChild;
  int terminalFd() const { return terminalSide(); }
};

// A port free on the loopback address now, for the host to listen on.
std::uint16_t freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("no free port on 127.0.0.1");
  }
  ::close(fd);
  return ntohs(address.sin_port);
}

// The friend: a joiner connection on its socket, with the bytes it has received counted.
struct Friend {
  quelmora::network::SocketFd socket;
  std::unique_ptr<quelmora::network::JoinerConnection> talk;
  long received = 0;

  // Reads what has come; whether a complete screen was among it.
  bool read() {
    bool screen = false;
    std::uint8_t buffer[quelmora::network::kMaxFrameBytes];
    while (true) {
      const auto got = quelmora::network::receiveSome(socket.get(), buffer, sizeof buffer);
      if (got.status != quelmora::network::Received::Status::Bytes) return screen;
      received += static_cast<long>(got.size);
      for (std::size_t at = 0; at < got.size;) {
        const auto step = talk->receive(buffer + at, got.size - at, Clock::now());
        at += step.consumed;
        screen = screen || step.event.kind == JoinerEvent::Kind::Screen;
        if (step.consumed == 0) break;
      }
    }
  }
  void send() { quelmora::network::sendQueued(socket.get(), talk->outgoing()); }
};

struct Timing {
  std::optional<double> toFriend;  // milliseconds to the friend's complete screen
  std::optional<double> toHost;    // to the first bytes on the host's terminal
  long wireBytes = 0;              // screen frames received by the friend
  long terminalBytes = 0;          // what the host's terminal got
};

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Sends nothing itself: waits for the frame of a key just sent on both sides.
Timing waitForFrames(HostTerminal& host, Friend& joiner, Clock::time_point sent) {
  Timing timing;
  const long receivedBefore = joiner.received;
  const Clock::time_point limit = sent + kDeadline;
  while ((!timing.toFriend || !timing.toHost) && Clock::now() < limit) {
    pollfd fds[2] = {{joiner.socket.get(), POLLIN, 0}, {host.terminalFd(), POLLIN, 0}};
    ::poll(fds, 2, 100);
    if ((fds[0].revents & POLLIN) != 0 && joiner.read() && !timing.toFriend) {
      timing.toFriend = millisecondsSince(sent);
    }
    if ((fds[1].revents & POLLIN) != 0) {
      char buffer[65536];
      const ssize_t got = ::read(host.terminalFd(), buffer, sizeof buffer);
      if (got > 0) {
        if (!timing.toHost) timing.toHost = millisecondsSince(sent);
        timing.terminalBytes += got;
      }
    }
  }
  timing.wireBytes = joiner.received - receivedBefore;
  return timing;
}

struct Figures {
  std::vector<double> hostToFriend;
  std::vector<double> friendToHost;
  std::vector<double> friendRoundTrip;
  std::map<std::string, std::vector<long>> wire;      // "arrow", "stone": screen frames
  std::map<std::string, std::vector<long>> terminal;  // the host's terminal, same frames
  long friendKeyBytes[2] = {0, 0};                    // a friend's arrow, and Enter, on the wire
};

std::string arrowName(int code) {
  return code == 72 ? "up" : code == 75 ? "left" : code == 77 ? "right" : "down";
}

void playOneGame(const std::string& binary, unsigned seed, Figures& figures) {
  const std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("quelmora-duel-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(directory);
  const std::uint16_t port = freePort();
  const char* home = std::getenv("HOME");
  HostTerminal host(
      80, 30,
      {binary, "host", "--listen", "127.0.0.1", "--port", std::to_string(port), "--code", kCode},
      {"PATH=/usr/bin:/bin", std::string("HOME=") + (home != nullptr ? home : "/"),
       "TERM=xterm-256color", "LANG=C.UTF-8"},
      directory.string());
  if (!host.waitForKey()) throw std::runtime_error("the host never waited for its friend");

  Friend joiner;
  std::string error;
  std::optional<quelmora::network::SocketFd> socket =
      quelmora::network::connectTo("127.0.0.1", port, Clock::now() + kDeadline, error);
  if (!socket) throw std::runtime_error("cannot join: " + error);
  joiner.socket = std::move(*socket);
  joiner.talk = std::make_unique<quelmora::network::JoinerConnection>(kCode, Clock::now());
  joiner.send();
  const Clock::time_point joinLimit = Clock::now() + kDeadline;
  while (!joiner.read() && Clock::now() < joinLimit) {
    pollfd fd = {joiner.socket.get(), POLLIN, 0};
    ::poll(&fd, 1, 100);
  }
  if (!host.waitForKey()) throw std::runtime_error("no menu after joining");
  const bool keypad = host.output().find("\x1b[?1h") != std::string::npos;

  host.type("1");
  waitForFrames(host, joiner, Clock::now());
  host.waitForKey();

  std::mt19937 random(seed);
  quelmora::testing::Referee referee;
  while (referee.end() == quelmora::testing::Referee::End::kNone) {
    const auto moves = quelmora::testing::movesByKeys(referee.record());
    auto chosen = moves.begin();
    std::advance(chosen, static_cast<long>(random() % moves.size()));
    std::vector<std::vector<int>> keys;
    for (std::size_t i = 0; i + 1 < chosen->second.size(); i += 2) {
      keys.push_back({kExtended, chosen->second[i + 1]});
    }
    keys.push_back({kEnterCode});
    const bool hostMoves = referee.record().side == 1;
    for (const std::vector<int>& key : keys) {
      for (const int code : key) referee.press(code);
      const bool stone = key.size() == 1;
      const Clock::time_point sent = Clock::now();
      if (hostMoves) {
        host.type(quelmora::testing::terminalBytes(stone ? "enter" : arrowName(key[1]), keypad));
      } else {
        const std::size_t queued = joiner.talk->outgoing().size();
        const quelmora::network::KeyPress press = {
            {static_cast<std::uint16_t>(key[0]), static_cast<std::uint16_t>(stone ? 0 : key[1])},
            static_cast<std::uint8_t>(key.size())};
        joiner.talk->sendKey(press, sent);
        figures.friendKeyBytes[stone ? 1 : 0] =
            static_cast<long>(joiner.talk->outgoing().size() - queued);
        joiner.send();
      }
      const std::size_t shownBefore = host.output().size();
      Timing timing = waitForFrames(host, joiner, sent);
      host.waitForKey();
      timing.terminalBytes += static_cast<long>(host.output().size() - shownBefore);
      if (hostMoves && timing.toFriend) figures.hostToFriend.push_back(*timing.toFriend);
      if (!hostMoves && timing.toHost) figures.friendToHost.push_back(*timing.toHost);
      if (!hostMoves && timing.toFriend) figures.friendRoundTrip.push_back(*timing.toFriend);
      const char* kind = stone ? "stone" : "arrow";
      figures.wire[kind].push_back(timing.wireBytes);
      figures.terminal[kind].push_back(timing.terminalBytes);
    }
  }
  host.type("x");  // the host's key after the game's end
  host.finish();
  std::filesystem::remove_all(directory);
}

std::string percentiles(std::vector<double> values) {
  if (values.empty()) return "no keys";
  std::sort(values.begin(), values.end());
  const auto at = [&](double share) {
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * values.size()))];
  };
  char line[128];
  std::snprintf(line, sizeof line, "%zu keys, median %.3f ms, 99th percentile %.3f ms",
                values.size(), at(0.5), at(0.99));
  return line;
}

double average(const std::vector<long>& values) {
  if (values.empty()) return 0;
  double sum = 0;
  for (const long value : values) sum += static_cast<double>(value);
  return sum / static_cast<double>(values.size());
}

}  // namespace

int main(int argc, char** argv) {
  int games = 3;
  if (argc == 3 && std::string(argv[1]) == "--games") games = std::max(1, std::atoi(argv[2]));
  Figures figures;
  try {
    for (int game = 0; game < games; ++game) {
      playOneGame(QUELMORA_DUEL_BINARY, static_cast<unsigned>(game + 1), figures);
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "duel_latency: %s\n", failure.what());
    return 1;
  }
  std::printf("key to frame on loopback, %d games:\n", games);
  std::printf("  host's key to the friend's screen:      %s\n",
              percentiles(figures.hostToFriend).c_str());
  std::printf("  friend's key to the host's terminal:    %s\n",
              percentiles(figures.friendToHost).c_str());
  std::printf("  friend's key back to its own screen:    %s\n",
              percentiles(figures.friendRoundTrip).c_str());
  std::printf(
      "bytes per key, on average (the wire: the screen's frames to the friend; a friend's\n"
      "key adds its own message, %ld bytes an arrow, %ld Enter):\n",
      figures.friendKeyBytes[0], figures.friendKeyBytes[1]);
  for (const char* kind : {"arrow", "stone"}) {
    std::printf("  %-6s wire %6.1f   the host's terminal, same frame %6.1f   (%zu keys)\n", kind,
                average(figures.wire[kind]), average(figures.terminal[kind]),
                figures.wire[kind].size());
  }
  return 0;
}
