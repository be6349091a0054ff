// Cuts a byte stream into frames and decodes them, whatever chunks the bytes come in. It holds at
// most one frame, and refuses a frame as soon as its header shows a type or length the protocol
// does not have, before any of the payload is read. After an error it takes no more bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "message_codec.h"
#include "protocol.h"

namespace quelmora::network {

class FrameDecoder {
 public:
  struct Result {
    enum class Status { NeedMore, Message, Error };
    Status status = Status::NeedMore;
    std::size_t consumed = 0;  // bytes of the input taken, up to the end of the frame decoded
    DecodeError error = DecodeError::None;
  };

  // Takes bytes up to the end of the next whole frame and decodes it into `message`: a screen part
  // there points into this decoder and stays valid until the next call. NeedMore when the input
  // ended first (all of it taken).
  Result decode(const std::uint8_t* bytes, std::size_t size, Message& message);

  // Whether part of a frame has come and the rest has not.
  bool midFrame() const { return headerCount_ > 0; }
  std::size_t bufferedBytes() const { return headerCount_ + payloadCount_; }
  bool failed() const { return error_ != DecodeError::None; }

 private:
  Result fail(DecodeError error, std::size_t consumed);

  std::uint8_t header_[kFrameHeaderBytes] = {};
  std::size_t headerCount_ = 0;
  std::size_t payloadLength_ = 0;
  std::size_t payloadCount_ = 0;
  std::uint8_t payload_[kMaxPayloadBytes] = {};
  DecodeError error_ = DecodeError::None;
};

}  // namespace quelmora::network
