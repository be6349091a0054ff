// The duel's wire format. Every message is one frame: a type byte, the payload's length in two
// bytes (most significant first) and the payload, at most kMaxPayloadBytes of it. The hello's
// magic and version and the whole refusal keep their layout in every version of the protocol, so
// that two programs of different versions can always tell each other so.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace quelmora::network {

// 2: the host tells the friend when the game takes its keys alone and when both play again (the
// notices HostAlone and BothPlay), which a program of version 1 would take for a broken frame.
inline constexpr std::uint16_t kProtocolVersion = 2;
// The first payload bytes of a hello: a connection from anything else is dropped at once.
inline constexpr std::uint8_t kMagic[] = {'Q', 'M', 'D', 'U'};
inline constexpr std::size_t kMagicBytes = sizeof kMagic;

inline constexpr std::size_t kFrameHeaderBytes = 3;
// Large enough for any message but a whole screen, which travels in several frames; small enough
// that a stranger's bytes cost little memory.
inline constexpr std::size_t kMaxPayloadBytes = 4096;
inline constexpr std::size_t kMaxFrameBytes = kFrameHeaderBytes + kMaxPayloadBytes;

// The port a host listens on unless told otherwise.
inline constexpr std::uint16_t kDefaultPort = 47019;

// Each type's payload, integers most significant byte first (message_codec.cpp):
enum class MessageType : std::uint8_t {
  Hello = 1,    // joiner: magic (4), version (2), code length (1), code (letters, digits, -)
  Welcome = 2,  // host: the joiner's side (1): 1 or 2
  Refused = 3,  // host: reason (1), host's version (2), joiner's version (2), seconds to wait (2)
  Screen = 4,   // host: part of a change of the host's screen (screen_delta_format.h)
  Key = 5,      // joiner: the console key codes of one key press (2 each, one or two)
  SaveRecord = 6,  // host: the save file's 186 values, four bits each, the first in the high half
  Notice = 7,      // host: kind (1), side (1)
  Goodbye = 8,     // either: who left (1), why (1)
  Ping = 9,        // either: a token (4), when there is nothing else to say
  Pong = 10,       // either: the ping's token (4)
};
inline constexpr std::uint8_t kFirstMessageType = 1;
inline constexpr std::uint8_t kLastMessageType = 10;

// The time limits of a connection, on both sides.
namespace limits {
using Seconds = std::chrono::seconds;
// From the connection's start to a hello (host) or to the host's answer (joiner).
inline constexpr Seconds kHandshake{10};
// From the first byte of a frame to its last: a sender that starts a frame and never ends it.
inline constexpr Seconds kStalledFrame{5};
// With nothing else to send for this long, a side sends a ping.
inline constexpr Seconds kPingInterval{2};
// Nothing received for this long: the other side is gone (asleep, unplugged).
inline constexpr Seconds kSilence{10};
// How long a connection that is closing may still take to send its last words.
inline constexpr Seconds kLinger{2};
}  // namespace limits

// What a side may queue for the other before it counts as not reading: a few whole screens.
inline constexpr std::size_t kOutgoingCapacity = 256 * 1024;

}  // namespace quelmora::network
