// The messages of the duel's protocol as values, one struct for each frame type. What each side
// sends and when is the connections' business (host_connection.h, joiner_connection.h); what a
// notice says on the screen, and what a key does, the programs'.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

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
};
inline constexpr std::uint8_t kLastRefusalReason = 4;

struct Refused {
  RefusalReason reason = RefusalReason::WrongCode;
  std::uint16_t hostVersion = kProtocolVersion;
  std::uint16_t joinerVersion = kProtocolVersion;
  std::uint16_t retrySeconds = 0;
};

// One frame's part of a change of the screen (screen.h, screen_delta_format.h), as bytes: the
// decoder's view of them stays valid until the decoder is fed again.
struct ScreenPart {
  const std::uint8_t* bytes = nullptr;
  std::size_t size = 0;
};

// One key press as the console reads it (_getch's codes): a single code, or a prefix and the key's
// own code.
struct KeyPress {
  static constexpr int kMaxCodes = 2;
  std::uint16_t codes[kMaxCodes] = {0, 0};
  std::uint8_t count = 0;

  bool operator==(const KeyPress& other) const {
    return count == other.count && codes[0] == other.codes[0] && codes[1] == other.codes[1];
  }
  bool operator!=(const KeyPress& other) const { return !(*this == other); }
};

// The codes a key press may hold.
namespace key_shape {
// The first code of an arrow or editing key, and of a function key: the key's own code follows.
inline constexpr std::uint16_t kExtendedPrefix = 224;
inline constexpr std::uint16_t kFunctionPrefix = 0;
// The largest single code: a character beyond ASCII, whole.
inline constexpr std::uint16_t kLargestSingleCode = 256;
// The largest code after a prefix.
inline constexpr std::uint16_t kLargestPrefixedCode = 0xFF;
}  // namespace key_shape

struct Key {
  KeyPress press;
};

struct SaveRecord {
  SaveValues save;
};

// What the host tells the friend beside the screen. The friend's program says it in its own words.
enum class NoticeKind : std::uint8_t {
  HostAlone = 1,      // from now on the game takes the host's keys alone: the friend waits
  PlayerDropped = 2,  // `side`'s connection dropped: the game waits for them
  PlayerBack = 3,     // `side` is back
  BothPlay = 4,       // the game takes both players' keys again, each on their own turns
};
inline constexpr std::uint8_t kLastNoticeKind = 4;

struct Notice {
  NoticeKind kind = NoticeKind::HostAlone;
  std::uint8_t side = 1;  // whom it is about: for HostAlone and BothPlay, the host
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
// the key's own code (key_shape).
bool validKey(const KeyPress& key);
// A side is 1 or 2.
inline bool validSide(int side) {
  return side == 1 || side == 2;
}

}  // namespace quelmora::network
