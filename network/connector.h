// The joiner's connection to HOST:PORT, within a deadline: each address the name stands for is
// tried in turn until one answers. The socket it gives is non-blocking and close-on-exec, and sends
// at once.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "socket_fd.h"

namespace quelmora::network {

// Nothing, with `error` saying why, when no address answered before `deadline`. Looking the name
// up is the resolver's and takes the time it takes; a numeric address needs no look-up.
std::optional<SocketFd> connectTo(const std::string& host, std::uint16_t port,
                                  std::chrono::steady_clock::time_point deadline,
                                  std::string& error);

}  // namespace quelmora::network
