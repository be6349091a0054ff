// A link of the tests' own on the loopback address that holds every byte for a fixed time each
// way: the friend joins the relay's port and the relay carries each connection on to the host, so
// that what one side does reaches the other late, as over a slow network, with nothing else in
// between. It runs on a thread of its own until destroyed.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "listener.h"

namespace quelmora::testing {

class DelayingRelay {
 public:
  // Listens on 127.0.0.1 (a port the system chooses) for connections to carry to 127.0.0.1:
  // `hostPort`, each byte `delay` late in either direction.
  DelayingRelay(std::uint16_t hostPort, std::chrono::milliseconds delay);
  ~DelayingRelay();
  DelayingRelay(const DelayingRelay&) = delete;
  DelayingRelay& operator=(const DelayingRelay&) = delete;

  // The port to join; 0 when the relay could not listen.
  std::uint16_t port() const { return port_; }

 private:
  void run(network::Listener listener);

  std::uint16_t hostPort_;
  std::chrono::milliseconds delay_;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace quelmora::testing
