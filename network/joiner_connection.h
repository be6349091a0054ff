// The joiner's side of the connection: it sends its hello with the join code, takes the host's
// answer, then keeps its own copy of the host's console model from the screen frames and hands the
// program the notices, the save record and the host's goodbye; it sends the player's keys. Fed
// bytes and time, it makes no system calls.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "connection_link.h"
#include "messages.h"
#include "screen_model.h"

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

class JoinerConnection {
 public:
  using Clock = std::chrono::steady_clock;

  // Queues the hello at once. `code` as the player typed it; `version` is the protocol's but for
  // tests of a host meeting another version.
  JoinerConnection(std::string_view code, Clock::time_point connectedAt,
                   std::uint16_t version = kProtocolVersion);

  struct Step {
    std::size_t consumed = 0;
    JoinerEvent event;
  };
  // Reads `bytes` up to the next thing that happens. Call again with the rest until all is
  // consumed.
  Step receive(const std::uint8_t* bytes, std::size_t size, Clock::time_point now);
  // The deadlines at `now`: a dropped connection, or nothing (and a ping queued when due).
  JoinerEvent tick(Clock::time_point now);
  // The host's end closed, or the socket failed: Dropped, unless the connection had ended.
  JoinerEvent peerClosed();

  // Once welcomed; false otherwise or when the host has stopped reading.
  bool sendKey(const termconsole::KeyCodes& key, Clock::time_point now);
  // The last message: the connection closes once it has gone.
  bool sendGoodbye(const Goodbye& goodbye, Clock::time_point now);

  // The host's screen as the last complete change left it (a change under way shows part of it).
  const termconsole::ScreenModel& screen() const { return screen_; }
  std::uint8_t side() const { return side_; }
  bool welcomed() const { return link_.phase() == ConnectionLink::Phase::Open; }
  ConnectionLink::Phase phase() const { return link_.phase(); }
  bool shouldClose(Clock::time_point now) const { return link_.shouldClose(now); }
  Clock::time_point nextDeadline() const { return link_.nextDeadline(); }
  OutgoingQueue& outgoing() { return link_.outgoing(); }
  const OutgoingQueue& outgoing() const { return link_.outgoing(); }
  std::size_t bufferedBytes() const { return link_.bufferedBytes(); }

 private:
  JoinerEvent answer(const Message& message, Clock::time_point now);
  JoinerEvent whilePlaying(const Message& message, Clock::time_point now);
  JoinerEvent dropped(DropReason reason);

  ConnectionLink link_;
  termconsole::ScreenModel screen_;
  std::uint8_t side_ = 0;
};

}  // namespace quelmora::network
