// Cutting a byte stream into frames: any split of the bytes gives the same messages, and bytes
// that are not the protocol end the stream at once, holding no more than a frame.
#include "frame_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_delta_format.h"
#include "wire_bytes.h"

namespace quelmora::network {
namespace {

using testing::Bytes;
using testing::concat;
using testing::frameOf;
using testing::rawFrame;

// What a decoder made of a stream fed in the chunks given: each message's frame, encoded again,
// and the error that stopped it, if one did.
struct Decoded {
  // Kept as encoded bytes, so that whole streams compare with == and a screen part, which is a
  // pointer and a length, need not outlive the decode that gave it.
  std::vector<Bytes> frames;
  DecodeError error = DecodeError::None;
  // Summed over all chunks, including the bytes that brought the error.
  std::size_t consumed = 0;
};

// `cuts` are ascending offsets into the stream, whose end is added as the last one: ten bytes cut
// at {4} arrive as bytes 0 to 3, then 4 to 9. A cut at 0 or at the stream's end makes an empty
// chunk, which the inner loop passes over.
Decoded decodeInChunks(const Bytes& stream, const std::vector<std::size_t>& cuts) {
  FrameDecoder decoder;
  Decoded decoded;
  std::size_t start = 0;
  std::vector<std::size_t> ends = cuts;
  ends.push_back(stream.size());
  for (const std::size_t end : ends) {
    std::size_t at = start;
    // One decode gives at most one message, so a chunk that holds several frames takes several
    // calls.
    while (at < end) {
      Message message;
      const FrameDecoder::Result result = decoder.decode(stream.data() + at, end - at, message);
      EXPECT_LE(decoder.bufferedBytes(), kMaxFrameBytes);
      at += result.consumed;
      decoded.consumed += result.consumed;
      if (result.status == FrameDecoder::Result::Status::Message) {
        decoded.frames.push_back(frameOf(message));
      } else if (result.status == FrameDecoder::Result::Status::Error) {
        // The frames decoded before the error stay in the result.
        decoded.error = result.error;
        return decoded;
      } else {
        // A decoder that wants more must have taken the whole chunk into its own buffer, because
        // the next chunk starts at `end` and these bytes are not offered again.
        EXPECT_EQ(at, end);
      }
    }
    start = end;
  }
  return decoded;
}

const Bytes kScreen = {0x21, 5, 3, 1, 1, 1, 0, 'a'};

std::vector<Bytes> exchange() {
  return {
      frameOf(Hello{kProtocolVersion, "QM7K-2B9X"}),
      frameOf(Welcome{2}),
      frameOf(ScreenPart{kScreen.data(), kScreen.size()}),
      frameOf(Key{{{key_shape::kExtendedPrefix, 72}, 2}}),  // the up arrow
      frameOf(Ping{1}),
      frameOf(Goodbye{1, GoodbyeReason::Quit}),
  };
}

TEST(FrameDecoderTest, AnySplitOfTheStreamGivesTheSameMessages) {
  const std::vector<Bytes> frames = exchange();
  Bytes stream;
  for (const Bytes& frame : frames) stream = concat({stream, frame});
  // Runs from 0 to the stream's size inclusive, so each cut inside a header, inside a payload and
  // between two frames is tried.
  for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
    const Decoded decoded = decodeInChunks(stream, {cut});
    EXPECT_EQ(decoded.frames, frames) << "cut at " << cut;
    EXPECT_EQ(decoded.error, DecodeError::None);
  }
  // With a cut after each byte, even the header has to be put together over several calls.
  std::vector<std::size_t> everyByte;
  for (std::size_t i = 1; i < stream.size(); ++i) everyByte.push_back(i);
  EXPECT_EQ(decodeInChunks(stream, everyByte).frames, frames);
}

struct BadStream {
  const char* what;
  Bytes bytes;
  DecodeError error;
  std::size_t consumed;  // where the decoder stops reading
};

// `consumed` shows how early each error is found. A bad type is refused on its first byte, without
// waiting for a length; a bad length is refused at the end of the header, before any payload is
// held. The good ping counts its header and 4 payload bytes, then 1 for the garbage.
TEST(FrameDecoderTest, BytesThatAreNotTheProtocolStopItAtOnce) {
  // The smallest length that is too long, written high byte first. The zeros after it must stay
  // unread.
  const Bytes tooLong = {static_cast<std::uint8_t>(MessageType::Screen),
                         static_cast<std::uint8_t>((kMaxPayloadBytes + 1) >> 8),
                         static_cast<std::uint8_t>(kMaxPayloadBytes + 1),
                         0,
                         0,
                         0};
  const BadStream cases[] = {
      {"a web browser", Bytes{'G', 'E', 'T', ' ', '/', ' ', 'H'}, DecodeError::UnknownType, 1},
      {"type 0", Bytes{0, 0, 0}, DecodeError::UnknownType, 1},
      {"a type past the last", Bytes{kLastMessageType + 1, 0, 0}, DecodeError::UnknownType, 1},
      {"a length past the largest", tooLong, DecodeError::TooLong, kFrameHeaderBytes},
      {"a length of all ones", Bytes{1, 0xFF, 0xFF, 0}, DecodeError::TooLong, kFrameHeaderBytes},
      {"a good frame, then garbage", concat({frameOf(Ping{1}), Bytes{0xEE}}),
       DecodeError::UnknownType, kFrameHeaderBytes + 4 + 1},
      {"a payload not of its type", rawFrame(2, {9}), DecodeError::Malformed,
       kFrameHeaderBytes + 1},
  };
  for (const BadStream& bad : cases) {
    const Decoded decoded = decodeInChunks(bad.bytes, {});
    EXPECT_EQ(decoded.error, bad.error) << bad.what;
    EXPECT_EQ(decoded.consumed, bad.consumed) << bad.what;
  }
}

// An error is final, since after it the decoder no longer knows where a frame starts. Even a good
// ping is then refused with 0 bytes consumed, so a caller that loops until all bytes are taken
// must stop on Error.
TEST(FrameDecoderTest, TakesNothingMoreAfterAnError) {
  FrameDecoder decoder;
  Message message;
  const Bytes garbage = {0xEE, 1, 2, 3};
  EXPECT_EQ(decoder.decode(garbage.data(), garbage.size(), message).consumed, 1u);
  const Bytes ping = frameOf(Ping{1});
  const FrameDecoder::Result again = decoder.decode(ping.data(), ping.size(), message);
  EXPECT_EQ(again.status, FrameDecoder::Result::Status::Error);
  EXPECT_EQ(again.consumed, 0u);
}

TEST(FrameDecoderTest, TheLargestPayloadFitsAndIsHeldWhole) {
  // A screen part filled to the largest payload: a title to make up the length, then runs of one
  // cell each.
  constexpr std::size_t kRunBytes = 5;
  Bytes payload = {screen_delta::kFlagSize | screen_delta::kFlagTitle | screen_delta::kFlagLast,
                   160, 100};
  // One byte is set aside for the title's length, the rest is divided into runs, and the title
  // takes the remainder of 0 to 4 bytes. Were the largest payload 100 bytes, 100 - 3 - 1 = 96
  // would give 19 runs and a title of 1, and 3 + 1 + 1 + 95 = 100.
  const std::size_t runs = (kMaxPayloadBytes - payload.size() - 1) / kRunBytes;
  const std::size_t titleLength = kMaxPayloadBytes - payload.size() - 1 - runs * kRunBytes;
  payload.push_back(static_cast<std::uint8_t>(titleLength));
  payload.insert(payload.end(), titleLength, 't');
  // Each run must be exactly kRunBytes long, or the sum above no longer fills the payload.
  for (std::size_t i = 0; i < runs; ++i) payload.insert(payload.end(), {0, 0, 1, 0, 'z'});
  ASSERT_EQ(payload.size(), kMaxPayloadBytes);
  const Bytes frame = rawFrame(static_cast<std::uint8_t>(MessageType::Screen), payload);
  FrameDecoder decoder;
  Message message;
  // All but the last byte: the decoder has to hold the header and the payload together, one short
  // of its bound, and the last byte alone then completes the message.
  FrameDecoder::Result result = decoder.decode(frame.data(), frame.size() - 1, message);
  EXPECT_EQ(result.status, FrameDecoder::Result::Status::NeedMore);
  EXPECT_TRUE(decoder.midFrame());
  EXPECT_EQ(decoder.bufferedBytes(), kMaxFrameBytes - 1);
  result = decoder.decode(frame.data() + frame.size() - 1, 1, message);
  EXPECT_EQ(result.status, FrameDecoder::Result::Status::Message) << static_cast<int>(result.error);
  EXPECT_FALSE(decoder.midFrame());
}

}  // namespace
}  // namespace quelmora::network
