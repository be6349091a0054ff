// The host's half of screen sync: what changed on the host's screen since the last frames sent, as
// screen frames (screen_delta_format.h). The first frames carry the whole screen; after
// that an arrow key costs the few cells it changes.
#pragma once

#include <cstdint>
#include <vector>

#include "screen.h"

namespace quelmora::network {

class ScreenDeltaEncoder {
 public:
  // Appends to `out` the frames that bring a copy of the last screen encoded up to `screen` (which
  // has a size), the whole of it the first time. Appends nothing and returns false when nothing
  // changed.
  bool encode(const Screen& screen, std::vector<std::uint8_t>& out);
  // The next encode sends the whole screen again.
  void forget() { hasSent_ = false; }

 private:
  Screen sent_;
  bool hasSent_ = false;
};

}  // namespace quelmora::network
