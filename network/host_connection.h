// The host's side of one connection, from accept to close: it waits for a hello, answers it
// (welcome, or refused: other version, busy, try later, wrong code), then takes the friend's keys
// and sends the screen, notices, the save record and goodbye. Fed bytes and time, it says what
// happened and leaves its answers in its outgoing queue for the socket; it makes no system calls.
// What it shares with the joiner's side is the connection core's (connection_core.h).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "attempt_limiter.h"
#include "connection_core.h"
#include "join_code.h"
#include "messages.h"
#include "remote_address.h"
#include "screen.h"
#include "screen_delta_encoder.h"

namespace quelmora::network {

struct HostEvent {
  enum class Kind {
    None,
    Joined,        // the right code: the friend is welcomed and plays `side`
    OtherVersion,  // refused: the joiner speaks `otherVersion`
    Busy,          // refused: another game is being played
    Held,          // refused unread: the address must wait `wait` after too many wrong codes
    WrongCode,     // refused: the wrong code
    Key,           // the friend pressed `key` (whose turn it is, the program decides)
    Left,          // the friend left the game: `goodbye` says why
    Dropped,       // the connection is dropped for `drop`
  };
  Kind kind = Kind::None;
  KeyPress key;
  std::uint16_t otherVersion = 0;
  std::chrono::seconds wait{0};
  Goodbye goodbye;
  DropReason drop = DropReason::Malformed;
};

class HostConnection : public ConnectionCore<HostEvent> {
 public:
  // `code` and `limiter` belong to the host and outlive the connection; `friendSide` is the side
  // the friend plays; `from` is the peer's address key.
  HostConnection(const JoinCode& code, AttemptLimiter& limiter, std::uint8_t friendSide,
                 const AddressKey& from, Clock::time_point acceptedAt);

  // Reads `bytes` up to the next thing that happens. `busy`: whether another friend is playing
  // (then even the right code is refused). Call again with the rest until all is consumed.
  Step receive(const std::uint8_t* bytes, std::size_t size, Clock::time_point now, bool busy);

  // To the friend, once joined; false when not joined or when the friend has stopped reading (the
  // connection is then dropped, and tick says so). The first screen sent is the whole screen, and
  // every screen sent has a size.
  bool sendScreen(const Screen& screen, Clock::time_point now);
  bool sendNotice(const Notice& notice, Clock::time_point now);
  // A record out of the save file's ranges is not sent.
  bool sendSaveRecord(const SaveValues& save, Clock::time_point now);

  bool joined() const { return playing(); }

 private:
  HostEvent answerHello(const Hello& hello, Clock::time_point now, bool busy);
  HostEvent refuse(const Refused& refused, HostEvent::Kind kind, Clock::time_point now);
  HostEvent whilePlaying(const Message& message);

  const JoinCode& code_;
  AttemptLimiter& limiter_;
  std::uint8_t friendSide_;
  AddressKey from_;
  ScreenDeltaEncoder screen_;
  std::vector<std::uint8_t> frames_;
};

}  // namespace quelmora::network
