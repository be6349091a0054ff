// Messages to frames and payloads back to messages. Decoding checks every field against what the
// protocol allows, so that a message that comes out of it is one the connections may act on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "messages.h"

namespace quelmora::network {

enum class DecodeError : std::uint8_t {
  None,
  UnknownType,  // a type byte the protocol does not have
  TooLong,      // a length beyond kMaxPayloadBytes
  Malformed,    // a payload that is not one of its type's
};

bool knownMessageType(std::uint8_t type);

// Appends the whole frame of `message` to `out`.
void encodeMessage(const Message& message, std::vector<std::uint8_t>& out);
// Appends a frame's header for a payload of `size` bytes (at most kMaxPayloadBytes).
void putFrameHeader(std::vector<std::uint8_t>& out, MessageType type, std::size_t size);

// The message of a frame of `type` with this payload. A screen part keeps pointing into `payload`.
DecodeError decodePayload(std::uint8_t type, const std::uint8_t* payload, std::size_t size,
                          Message& message);

}  // namespace quelmora::network
