// The messages of the duel's protocol as values, one struct for each frame type. What each side
// sends and when is the connections' business (host_connection.h, joiner_connection.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "console_backend.h"
#include "protocol.h"
#include "save_values.h"

namespace quelmora::network {

// The first message of a joiner. A hello of another version carries only its version: the rest of
// it is that version's own.
struct Hello {
  std::uint16_t version = kProtocolVersion;
  std::string code;  // as the friend typed it, at most kMaxJoinCodeLength letters, digits, dashes
};

struct Welcome {
  std::uint8_t side = 2;  // the joiner's side: 1 (plays ○) or 2 (plays ×)
};

enum class RefusalReason : std::uint8_t {
  WrongCode = 1,
  Busy = 2,          // another game is being played
  OtherVersion = 3,  // hostVersion and joinerVersion say which
  TryLater = 4,      // too many wrong codes from this address: retrySeconds says how long to wait
  Crowded = 5,       // the host compares no more codes for now, from anyone: retrySeconds says when
};
inline constexpr std::uint8_t kLastRefusalReason = 5;

struct Refused {
  RefusalReason reason = RefusalReason::WrongCode;
  std::uint16_t hostVersion = kProtocolVersion;
  std::uint16_t joinerVersion = kProtocolVersion;
  std::uint16_t retrySeconds = 0;
};

// One frame's part of a change of the screen (screen_delta_format.h), as bytes: the decoder's view
// of them stays valid until the decoder is fed again.
struct ScreenPart {
  const std::uint8_t* bytes = nullptr;
  std::size_t size = 0;
};

struct Key {
  termconsole::KeyCodes codes = {{0, 0}, 0};
};

struct SaveRecord {
  SaveValues save;
};

enum class NoticeKind : std::uint8_t {
  HostChooses = 1,    // at the start menu, the host chooses between the save and a new game
  PlayerDropped = 2,  // `side`'s connection dropped: the game waits for them
  PlayerBack = 3,     // `side` is back
};
inline constexpr std::uint8_t kLastNoticeKind = 3;

struct Notice {
  NoticeKind kind = NoticeKind::HostChooses;
  std::uint8_t side = 1;
};

enum class GoodbyeReason : std::uint8_t {
  Quit = 1,      // the player pressed q
  GameOver = 2,  // the game has ended
  Closed = 3,    // the program was ended otherwise (a signal, its terminal gone)
};
inline constexpr std::uint8_t kLastGoodbyeReason = 3;

struct Goodbye {
  std::uint8_t side = 1;  // who left
  GoodbyeReason reason = GoodbyeReason::Quit;
};

struct Ping {
  std::uint32_t token = 0;
};

struct Pong {
  std::uint32_t token = 0;  // the ping's
};

using Message =
    std::variant<Hello, Welcome, Refused, ScreenPart, Key, SaveRecord, Notice, Goodbye, Ping, Pong>;

// Whether `key` has the shape of one key press: one code, or an extended or function prefix and
// the key's own code.
bool validKey(const termconsole::KeyCodes& key);
// A side is 1 or 2.
inline bool validSide(int side) {
  return side == 1 || side == 2;
}

}  // namespace quelmora::network
