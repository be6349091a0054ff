// The crowd's one thread: a poll over every client's socket, each opened again when it ends.
#include "loopback_crowd.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "frame_decoder.h"
#include "message_codec.h"
#include "messages.h"
#include "platform_calls.h"

namespace quelmora::terminal_testing {
namespace {

// Keeps a set of client connections to the host alive from one thread. Each pass of the loop opens
// the clients that have no socket, polls them all, sends what is queued, reads the answers and
// closes the clients that were refused or cut off, which the next pass opens again. The clients
// belong to that thread alone; callers share with it only the tally, under the mutex, and the
// atomic stop flag.
constexpr char kWrongCode[] = "WRONG-CODE-00";
// Bounds how long a quiet poll holds the loop, and so how long stop() waits for it to see the
// flag.
constexpr int kPollMilliseconds = 10;

// An fd of -1 marks a client without a connection, which is what the loop looks for when it opens
// them.
struct Client {
  std::string source;
  int fd = -1;
  bool connecting = false;
  std::vector<std::uint8_t> outgoing;
  network::FrameDecoder decoder;
};

sockaddr_in loopback(const std::string& address, int port) {
  sockaddr_in socketAddress{};
  socketAddress.sin_family = AF_INET;
  socketAddress.sin_port = htons(static_cast<std::uint16_t>(port));
  inet_pton(AF_INET, address.c_str(), &socketAddress.sin_addr);
  return socketAddress;
}

// A non-blocking connection from `client.source` to the host, under way.
bool open(Client& client, int port, bool guess) {
  // Made as the program makes its own: non-blocking, and without SIGPIPE on any system.
  client.fd = network::platform::openSocket(AF_INET, SOCK_STREAM, 0);
  if (client.fd < 0) return false;
  const sockaddr_in source = loopback(client.source, 0);
  const sockaddr_in host = loopback("127.0.0.1", port);
  // Binding to port 0 lets the system pick the port while fixing the source address. EINPROGRESS
  // is the normal answer of a non-blocking connect, so it does not count as a failure.
  if (bind(client.fd, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
      (connect(client.fd, reinterpret_cast<const sockaddr*>(&host), sizeof host) != 0 &&
       errno != EINPROGRESS)) {
    close(client.fd);
    client.fd = -1;
    return false;
  }
  client.connecting = true;
  // A fresh decoder and an empty queue keep half a frame of the last connection from running into
  // this one.
  client.decoder = network::FrameDecoder();
  client.outgoing.clear();
  // The hello is queued before the connection is up; it goes out once poll reports the socket
  // writable.
  if (guess)
    network::encodeMessage(network::Hello{network::kProtocolVersion, kWrongCode}, client.outgoing);
  return true;
}

void shut(Client& client) {
  if (client.fd >= 0) close(client.fd);
  client.fd = -1;
}

}  // namespace

std::string LoopbackCrowd::address(int group, std::size_t index) {
  return "127." + std::to_string(64 + group) + "." + std::to_string(index / 250) + "." +
         std::to_string(1 + index % 250);
}

// The thread starts using the other members at once, so thread_ must stay the last one declared in
// the class.
LoopbackCrowd::LoopbackCrowd(const Options& options)
    : options_(options), thread_([this] { run(); }) {}

LoopbackCrowd::~LoopbackCrowd() {
  stop();
}

// May be called again, as the destructor does after an explicit stop: a joined thread is no longer
// joinable.
void LoopbackCrowd::stop() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

LoopbackCrowd::Tally LoopbackCrowd::tally() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return tally_;
}

void LoopbackCrowd::run() {
  const bool guess = options_.behaviour == Behaviour::kGuess;
  std::vector<Client> clients(options_.addresses * options_.connectionsEach);
  for (std::size_t i = 0; i < clients.size(); ++i) {
    // Neighbours share an address: with connectionsEach at 3, clients 0 to 2 use address 0 and
    // clients 3 to 5 address 1.
    clients[i].source = address(options_.group, i / options_.connectionsEach);
  }
  std::vector<pollfd> fds;
  while (!stopping_) {
    fds.clear();
    for (Client& client : clients) {
      if (client.fd < 0 && open(client, options_.port, guess)) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++tally_.opened;
      }
      const bool sending = client.connecting || !client.outgoing.empty();
      // Pushed even for a client that failed to open, so that fds[i] always matches clients[i];
      // poll skips a negative fd and leaves its revents at 0.
      fds.push_back({client.fd, static_cast<short>(POLLIN | (sending ? POLLOUT : 0)), 0});
    }
    if (poll(fds.data(), fds.size(), kPollMilliseconds) <= 0) continue;
    for (std::size_t i = 0; i < clients.size(); ++i) {
      Client& client = clients[i];
      if (client.fd < 0 || fds[i].revents == 0) continue;
      if (client.connecting && (fds[i].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
        client.connecting = false;
      }
      if (!client.outgoing.empty() && (fds[i].revents & POLLOUT) != 0) {
        const ssize_t sent =
            network::platform::sendSome(client.fd, client.outgoing.data(), client.outgoing.size());
        // A send may take only part of the bytes; the rest stays queued and keeps POLLOUT
        // requested.
        if (sent > 0)
          client.outgoing.erase(client.outgoing.begin(), client.outgoing.begin() + sent);
      }
      if ((fds[i].revents & (POLLIN | POLLERR | POLLHUP)) == 0) continue;
      std::uint8_t bytes[network::kMaxFrameBytes];
      const ssize_t got = recv(client.fd, bytes, sizeof bytes, 0);
      if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
      bool refused = false;
      // One read can hold several messages, so decoding goes on from where the last one ended
      // until no whole message comes out.
      for (std::size_t at = 0; got > 0 && at < static_cast<std::size_t>(got);) {
        network::Message message;
        const network::FrameDecoder::Result result =
            client.decoder.decode(bytes + at, static_cast<std::size_t>(got) - at, message);
        at += result.consumed;
        if (result.status != network::FrameDecoder::Result::Status::Message) break;
        if (const auto* refusal = std::get_if<network::Refused>(&message)) {
          std::lock_guard<std::mutex> lock(mutex_);
          ++tally_.refusals[static_cast<int>(refusal->reason)];
          refused = true;
        }
      }
      if (got <= 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++tally_.closedByHost;
      }
      if (got <= 0 || refused) shut(client);
    }
  }
  for (Client& client : clients) shut(client);
}

}  // namespace quelmora::terminal_testing
