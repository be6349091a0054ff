// Messages to frames and back: every message survives the trip, and every payload that is not its
// type's is refused.
#include "message_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol.h"
#include "screen_delta_format.h"
#include "wire_bytes.h"

namespace quelmora::network {
namespace {

using testing::Bytes;
using testing::frameOf;
namespace shape = key_shape;

// The codes after the extended and the function prefixes of the left arrow and F1.
constexpr std::uint16_t kLeftCode = 75;
constexpr std::uint16_t kF1Code = 59;

// A hello's first bytes in this version of the protocol: magic and version.
Bytes helloHead() {
  // The version goes high byte first, so 9 would be 0, 9. The code's length and characters are
  // left for the caller to append, which lets a case spoil just that part.
  return {'Q',
          'M',
          'D',
          'U',
          static_cast<std::uint8_t>(kProtocolVersion >> 8),
          static_cast<std::uint8_t>(kProtocolVersion)};
}

// Gives a record whose values all lie within their own limits, so that a case which spoils one
// value is refused for that value alone.
SaveValues someSave() {
  SaveValues save;
  for (std::size_t i = 0; i < save_layout::kCount; ++i) {
    // The divisor is the number of values allowed at this index. With limits 1 to 2, index 5 gives
    // 1 + 5 % 2 = 2; with 0 to 2, index 40 gives 40 % 3 = 1. Neighbours with the same limits thus
    // differ, and swapped values would show.
    save.values[i] =
        saveValueMin(i) + static_cast<int>(i % (saveValueMax(i) - saveValueMin(i) + 1));
  }
  return save;
}

// A screen part as the encoder writes one: the size, and a run of two cells.
const Bytes kScreenPayload = {screen_delta::kFlagSize | screen_delta::kFlagLast,
                              47,
                              30,
                              2,
                              3,
                              2,
                              screen_delta::kTagRepeat,
                              2,
                              'x'};

// Holds the edge cases a round trip should keep, such as a hello with an empty code, which may be
// sent although it is no valid join code. The screen part is given a pointer to kScreenPayload, a
// constant of the whole file, so its bytes outlast the returned list.
std::vector<Message> everyMessage() {
  return {
      Hello{kProtocolVersion, "QM7K-2B9X"},
      Hello{kProtocolVersion, ""},
      Welcome{1},
      Welcome{2},
      Refused{RefusalReason::WrongCode, kProtocolVersion, kProtocolVersion, 0},
      Refused{RefusalReason::Busy, kProtocolVersion, kProtocolVersion, 0},
      Refused{RefusalReason::OtherVersion, kProtocolVersion, 7, 0},
      Refused{RefusalReason::TryLater, kProtocolVersion, kProtocolVersion, 40},
      ScreenPart{kScreenPayload.data(), kScreenPayload.size()},
      Key{{{'q', 0}, 1}},
      Key{{{shape::kLargestSingleCode, 0}, 1}},
      Key{{{shape::kExtendedPrefix, kLeftCode}, 2}},
      Key{{{shape::kFunctionPrefix, kF1Code}, 2}},
      SaveRecord{someSave()},
      Notice{NoticeKind::HostAlone, 1},
      Notice{NoticeKind::PlayerDropped, 2},
      Notice{NoticeKind::PlayerBack, 2},
      Notice{NoticeKind::BothPlay, 2},
      Goodbye{1, GoodbyeReason::Quit},
      Goodbye{2, GoodbyeReason::GameOver},
      Goodbye{2, GoodbyeReason::Closed},
      Ping{0xDEADBEEF},
      Pong{7},
  };
}

// Splits off the header, whose first byte is the type, and decodes the rest. The frame must hold a
// whole header, or the size subtraction would wrap round to a huge length. The length bytes are
// not looked at here; the round-trip test checks them itself.
Message decodeFrame(const Bytes& frame, DecodeError& error) {
  Message message;
  error = decodePayload(frame[0], frame.data() + kFrameHeaderBytes,
                        frame.size() - kFrameHeaderBytes, message);
  return message;
}

TEST(MessageCodecTest, EveryMessageComesBackAsItWasSent) {
  for (const Message& message : everyMessage()) {
    const Bytes frame = frameOf(message);
    SCOPED_TRACE("type " + std::to_string(frame[0]));
    // The length counts the payload without the header, high byte first: 1, 2 would mean 258.
    ASSERT_EQ(frame.size() - kFrameHeaderBytes, static_cast<std::size_t>(frame[1] << 8 | frame[2]));
    DecodeError error = DecodeError::None;
    const Message decoded = decodeFrame(frame, error);
    ASSERT_EQ(error, DecodeError::None);
    // Tells which message type the variant holds; the fields are compared through the bytes below.
    EXPECT_EQ(decoded.index(), message.index());
    // Every field is written, so the same bytes again mean the same message.
    EXPECT_EQ(frameOf(decoded), frame);
  }
}

TEST(MessageCodecTest, SaveRecordIsHalfAByteAValue) {
  const SaveRecord record{someSave()};
  // Two values share a byte, and adding one before halving gives an odd last value its own byte:
  // five values would take three.
  EXPECT_EQ(frameOf(record).size(), kFrameHeaderBytes + (save_layout::kCount + 1) / 2);
  DecodeError error = DecodeError::None;
  EXPECT_EQ(std::get<SaveRecord>(decodeFrame(frameOf(record), error)).save, record.save);
}

TEST(MessageCodecTest, HelloOfAnotherVersionCarriesItsVersionWhateverFollows) {
  // Read by this version's rules, the first 0xFF would promise a code of 255 characters with only
  // two bytes left, which is malformed. For version 9 only the magic and the version are read, so
  // the host can still tell the joiner which versions differ.
  const Bytes payload = {'Q', 'M', 'D', 'U', 0, 9, 0xFF, 0xFF, 0xFF};
  Message message;
  ASSERT_EQ(decodePayload(static_cast<std::uint8_t>(MessageType::Hello), payload.data(),
                          payload.size(), message),
            DecodeError::None);
  EXPECT_EQ(std::get<Hello>(message).version, 9);
}

// Packs a record with one value out of its limits, to see that the decoder checks the range
// itself. The value must fit in half a byte, as the ten used for a stone count does; a larger one
// could not be stored as given.
Bytes savePayloadWith(std::size_t index, int value) {
  SaveValues save = someSave();
  save.values[index] = value;
  Bytes payload;
  packSave(save, payload);
  return payload;
}

// One payload without its frame header; the type is passed to the decoder separately.
struct BadPayload {
  const char* what;
  MessageType type;
  Bytes payload;
};

TEST(MessageCodecTest, PayloadsNotOfTheirTypeAreRefused) {
  using namespace screen_delta;
  // Short name for the table. After this flag come columns and rows, then a run: its row, column
  // and number of cells, then a tag and a code for each entry. So size, 10, 10, 0, 9, 2 starts at
  // column 9 of row 0 and asks for two cells, but column 9 is the last.
  const std::uint8_t size = kFlagSize;
  // Key codes take two bytes, high byte first: {1, 1} is 257, above the largest single code, and
  // {0, 224, 1, 0} puts 256 after the extended prefix, where a byte's range is the limit. In the
  // hello cases, the byte after the head is the code's length: 6 with two characters is cut short,
  // 1 with two leaves one over, and 33 is past the longest code.
  const BadPayload cases[] = {
      {"hello without magic", MessageType::Hello, {'G', 'E', 'T', ' ', 0, 1, 0}},
      {"hello cut in its version", MessageType::Hello, {'Q', 'M', 'D', 'U', 0}},
      {"hello cut in its code", MessageType::Hello, testing::concat({helloHead(), {6, 'A', 'B'}})},
      {"hello with a byte after its code", MessageType::Hello,
       testing::concat({helloHead(), {1, 'A', 'B'}})},
      {"hello with a blank in its code", MessageType::Hello,
       testing::concat({helloHead(), {2, 'A', ' '}})},
      {"hello with a code too long", MessageType::Hello,
       testing::concat({helloHead(), {33}, Bytes(33, 'A')})},
      {"welcome to side 0", MessageType::Welcome, {0}},
      {"welcome to side 3", MessageType::Welcome, {3}},
      {"empty welcome", MessageType::Welcome, {}},
      {"refusal without a reason", MessageType::Refused, {0, 0, 1, 0, 1, 0, 0}},
      {"refusal of an unknown reason", MessageType::Refused, {5, 0, 1, 0, 1, 0, 0}},
      {"refusal cut short", MessageType::Refused, {1, 0, 1}},
      {"empty key", MessageType::Key, {}},
      {"key of half a code", MessageType::Key, {0}},
      {"key of three codes", MessageType::Key, {0, 'a', 0, 'b', 0, 'c'}},
      {"key of a lone extended prefix", MessageType::Key, {0, 224}},
      {"key of a lone 0", MessageType::Key, {0, 0}},
      {"key of two characters", MessageType::Key, {0, 'a', 0, 'b'}},
      {"key beyond the non-ASCII code", MessageType::Key, {1, 1}},
      {"extended key beyond a byte", MessageType::Key, {0, 224, 1, 0}},
      {"save cut short", MessageType::SaveRecord, Bytes(kPackedSaveBytes - 1, 0)},
      {"save with side 0", MessageType::SaveRecord, savePayloadWith(save_layout::kSide, 0)},
      {"save with limit 2", MessageType::SaveRecord, savePayloadWith(save_layout::kLimit, 2)},
      {"save with a stone 3", MessageType::SaveRecord,
       savePayloadWith(save_layout::kBoard + 40, 3)},
      {"save with ten stones in a grid", MessageType::SaveRecord,
       savePayloadWith(save_layout::kStoneCounts + 8, 10)},
      {"notice of an unknown kind", MessageType::Notice, {kLastNoticeKind + 1, 1}},
      {"notice for side 0", MessageType::Notice, {1, 0}},
      {"goodbye from side 3", MessageType::Goodbye, {3, 1}},
      {"goodbye without a reason", MessageType::Goodbye, {1, 0}},
      {"ping cut short", MessageType::Ping, {1, 2, 3}},
      {"pong too long", MessageType::Pong, {1, 2, 3, 4, 5}},
      {"empty screen part", MessageType::Screen, {}},
      {"screen flag unknown", MessageType::Screen, {0x40}},
      {"screen of no columns", MessageType::Screen, {size, 0, 30}},
      {"screen wider than the model", MessageType::Screen, {size, 161, 30}},
      {"cursor neither shown nor hidden", MessageType::Screen, {kFlagCursor, 2, 0, 0, 0, 25}},
      {"write position off the screen", MessageType::Screen, {size | kFlagPosition, 10, 10, 10, 0}},
      {"title holding a NUL", MessageType::Screen, {kFlagTitle, 2, 'a', 0}},
      {"title cut short", MessageType::Screen, {kFlagTitle, 5, 'a'}},
      {"run past the last column", MessageType::Screen, {size, 10, 10, 0, 9, 2, 0, 'a', 0, 'b'}},
      {"run below the last row", MessageType::Screen, {size, 10, 10, 10, 0, 1, 0, 'a'}},
      {"run of no cells", MessageType::Screen, {size, 10, 10, 0, 0, 0}},
      {"run header cut short", MessageType::Screen, {size, 10, 10, 0, 0}},
      {"run without its entries", MessageType::Screen, {size, 10, 10, 0, 0, 2, 0, 'a'}},
      {"cell of kind 3", MessageType::Screen, {size, 10, 10, 0, 0, 1, 3, 'a'}},
      {"tag bit unknown", MessageType::Screen, {size, 10, 10, 0, 0, 1, 0x40, 'a'}},
      {"repeat of one", MessageType::Screen, {size, 10, 10, 0, 0, 1, kTagRepeat, 1, 'a'}},
      {"repeat past its run", MessageType::Screen, {size, 10, 10, 0, 0, 2, kTagRepeat, 3, 'a'}},
      {"pair of a single cell", MessageType::Screen, {size, 10, 10, 0, 0, 2, kTagPair, 'a'}},
      {"pair past its run",
       MessageType::Screen,
       {size, 10, 10, 0, 0, 1, kTagPair | kTagWideCode | 1, 0xA1, 0xF0}},
      {"entry cut in its code", MessageType::Screen, {size, 10, 10, 0, 0, 1, kTagWideCode, 0xA1}},
  };
  for (const BadPayload& bad : cases) {
    Message message;
    // The types are all known ones, so the refusal has to come from the payload, and the exact
    // error is asked for. An expectation lets the remaining cases run after a failure, with the
    // case's name in the message.
    EXPECT_EQ(decodePayload(static_cast<std::uint8_t>(bad.type), bad.payload.data(),
                            bad.payload.size(), message),
              DecodeError::Malformed)
        << bad.what;
  }
}

}  // namespace
}  // namespace quelmora::network
