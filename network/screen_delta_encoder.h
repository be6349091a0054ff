// The host's half of screen sync: what changed in the console's content since the last frames
// sent, as screen frames (screen_delta_format.h). The first frames carry the whole screen; after
// that an arrow key costs the few cells it changes.
#pragma once

#include <cstdint>
#include <vector>

#include "screen_model.h"

namespace quelmora::network {

class ScreenDeltaEncoder {
 public:
  // Appends to `out` the frames that bring a copy of the last model encoded up to `model`, the
  // whole of it the first time. Appends nothing and returns false when nothing changed.
  bool encode(const termconsole::ScreenModel& model, std::vector<std::uint8_t>& out);
  // The next encode sends the whole screen again.
  void forget() { hasSent_ = false; }

 private:
  termconsole::ScreenModel sent_;
  bool hasSent_ = false;
};

}  // namespace quelmora::network
