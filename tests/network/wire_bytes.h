// The tests' shorthand for bytes on the wire: frames of messages, and frames written byte by byte
// where a test needs one the encoder would never make.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "message_codec.h"

namespace quelmora::network::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes frameOf(const Message& message) {
  Bytes bytes;
  encodeMessage(message, bytes);
  return bytes;
}

inline Bytes rawFrame(std::uint8_t type, const Bytes& payload) {
  Bytes bytes;
  putFrameHeader(bytes, static_cast<MessageType>(type), payload.size());
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  return bytes;
}

inline Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace quelmora::network::testing
