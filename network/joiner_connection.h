// The joiner's side of the connection: it sends its hello with the join code, takes the host's
// answer, then keeps its own copy of the host's screen from the screen frames and hands the
// program the notices, the save record and the host's goodbye; it sends the player's keys. Fed
// bytes and time, it makes no system calls. What it shares with the host's side is the connection
// core's (connection_core.h).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "connection_core.h"
#include "messages.h"
#include "screen.h"

namespace quelmora::network {

struct JoinerEvent {
  enum class Kind {
    None,
    Welcomed,  // the host took the code: the joiner plays `side`
    Refused,   // the host said no: `refusal` says why; the connection is closed
    Screen,    // the copy of the host's screen is whole again: time to show it
    Notice,    // `notice` for the screen
    Save,      // the host saved `save`: the joiner writes its own save file from it
    HostLeft,  // the host ended the game: `goodbye` says who left and why
    Dropped,   // the connection is dropped for `drop`
  };
  Kind kind = Kind::None;
  std::uint8_t side = 0;
  Refused refusal;
  Notice notice;
  SaveValues save;
  Goodbye goodbye;
  DropReason drop = DropReason::Malformed;
};

class JoinerConnection : public ConnectionCore<JoinerEvent> {
 public:
  // Queues the hello at once. `code` as the player typed it; `version` is the protocol's but for
  // tests of a host meeting another version.
  JoinerConnection(std::string_view code, Clock::time_point connectedAt,
                   std::uint16_t version = kProtocolVersion);

  // Reads `bytes` up to the next thing that happens. Call again with the rest until all is
  // consumed.
  Step receive(const std::uint8_t* bytes, std::size_t size, Clock::time_point now);

  // Once welcomed; false otherwise, for a key of no key's shape, or when the host has stopped
  // reading.
  bool sendKey(const KeyPress& key, Clock::time_point now);

  // The host's screen as the last complete change left it (a change under way shows part of it);
  // without a size until the host's first screen.
  const Screen& screen() const { return screen_; }
  std::uint8_t side() const { return side_; }
  bool welcomed() const { return playing(); }

 private:
  JoinerEvent answer(const Message& message, Clock::time_point now);
  JoinerEvent whilePlaying(const Message& message);

  Screen screen_;
  std::uint8_t side_ = 0;
};

}  // namespace quelmora::network
