// The frame reader: header, then payload, then the message.
#include "frame_decoder.h"

#include <algorithm>
#include <cstring>

namespace quelmora::network {

// The error is remembered, so later decode() calls return it again and consume nothing.
FrameDecoder::Result FrameDecoder::fail(DecodeError error, std::size_t consumed) {
  error_ = error;
  return {Result::Status::Error, consumed, error};
}

FrameDecoder::Result FrameDecoder::decode(const std::uint8_t* bytes, std::size_t size,
                                          Message& message) {
  if (failed()) return {Result::Status::Error, 0, error_};
  std::size_t used = 0;
  while (headerCount_ < kFrameHeaderBytes) {
    if (used == size) return {Result::Status::NeedMore, used, DecodeError::None};
    header_[headerCount_++] = bytes[used++];
    if (headerCount_ == 1 && !knownMessageType(header_[0])) {
      return fail(DecodeError::UnknownType, used);
    }
    if (headerCount_ == kFrameHeaderBytes) {
      // Most significant byte first: bytes 1 and 44 give 1 * 256 + 44 = 300.
      payloadLength_ = static_cast<std::size_t>(header_[1]) << 8 | header_[2];
      // This bound is what keeps the copy below inside payload_.
      if (payloadLength_ > kMaxPayloadBytes) return fail(DecodeError::TooLong, used);
      payloadCount_ = 0;
    }
  }
  // With 120 of 300 payload bytes held and 500 offered, 180 are taken and 320 are left for the
  // next call. An empty payload takes none and is decoded straight away.
  const std::size_t take = std::min(size - used, payloadLength_ - payloadCount_);
  if (take > 0) std::memcpy(payload_ + payloadCount_, bytes + used, take);
  payloadCount_ += take;
  used += take;
  if (payloadCount_ < payloadLength_) return {Result::Status::NeedMore, used, DecodeError::None};

  // Reset before decoding, so midFrame() is false once a message is returned; the header and
  // payload bytes themselves stay in place.
  headerCount_ = 0;
  payloadCount_ = 0;
  const DecodeError error = decodePayload(header_[0], payload_, payloadLength_, message);
  if (error != DecodeError::None) return fail(error, used);
  return {Result::Status::Message, used, DecodeError::None};
}

}  // namespace quelmora::network
