// Each message's payload layout, written and read in one place so that the two cannot drift.
#include "message_codec.h"

#include <algorithm>
#include <variant>

#include "join_code.h"
#include "screen_delta_reader.h"

namespace quelmora::network {
namespace {

// A message's type is its place in Message, counted from the first type.
static_assert(std::variant_size_v<Message> == kLastMessageType - kFirstMessageType + 1);
// Together with the count above, these pin both ends of the list. The order in between is not
// checked here, so a new message must take the same place in Message as in MessageType.
static_assert(std::is_same_v<std::variant_alternative_t<0, Message>, Hello>);
static_assert(std::is_same_v<
              std::variant_alternative_t<kLastMessageType - kFirstMessageType, Message>, Pong>);

// Gathers the lambdas' call operators in one object, so that std::visit picks the handler by the
// message's type. A type added to Message without a handler does not compile.
template <typename... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
// Lets `Overloaded{...}` deduce its template arguments from the lambdas, whose types cannot be
// written out.
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

MessageType typeOf(const Message& message) {
  return static_cast<MessageType>(message.index() + kFirstMessageType);
}

// Writes the payload alone; encodeMessage puts the header before it. Each handler's field order
// must stay the one its decoder reads.
void putPayload(const Message& message, std::vector<std::uint8_t>& out) {
  std::visit(Overloaded{
                 [&](const Hello& hello) {
                   out.insert(out.end(), kMagic, kMagic + kMagicBytes);
                   putU16(out, hello.version);
                   // The length has a single byte, and decodeHello refuses more than
                   // kMaxJoinCodeLength, so a longer code would not get through.
                   putU8(out, static_cast<std::uint8_t>(hello.code.size()));
                   out.insert(out.end(), hello.code.begin(), hello.code.end());
                 },
                 [&](const Welcome& welcome) { putU8(out, welcome.side); },
                 [&](const Refused& refused) {
                   putU8(out, static_cast<std::uint8_t>(refused.reason));
                   putU16(out, refused.hostVersion);
                   putU16(out, refused.joinerVersion);
                   putU16(out, refused.retrySeconds);
                 },
                 [&](const ScreenPart& part) {
                   out.insert(out.end(), part.bytes, part.bytes + part.size);
                 },
                 [&](const Key& key) {
                   // No count is written. Each code takes two bytes, and decodeKey finds the
                   // number of codes from the payload's size.
                   for (int i = 0; i < key.press.count; ++i) putU16(out, key.press.codes[i]);
                 },
                 [&](const SaveRecord& record) { packSave(record.save, out); },
                 [&](const Notice& notice) {
                   putU8(out, static_cast<std::uint8_t>(notice.kind));
                   putU8(out, notice.side);
                 },
                 [&](const Goodbye& goodbye) {
                   putU8(out, goodbye.side);
                   putU8(out, static_cast<std::uint8_t>(goodbye.reason));
                 },
                 [&](const Ping& ping) { putU32(out, ping.token); },
                 [&](const Pong& pong) { putU32(out, pong.token); },
             },
             message);
}

// The magic and the version are read first because they decide whether the rest can be understood.
// A hello of another version is still a good message: its code is left empty and its remaining
// bytes unread, so the receiver can see the version and answer it.
DecodeError decodeHello(ByteReader& in, Message& message) {
  Hello hello;
  const std::uint8_t* magic = in.take(kMagicBytes);
  hello.version = in.u16();
  // failed() is tested before the comparison, so the magic is compared only when the payload was
  // long enough to hold it.
  if (in.failed() || !std::equal(magic, magic + kMagicBytes, kMagic)) return DecodeError::Malformed;
  if (hello.version == kProtocolVersion) {
    const std::uint8_t length = in.u8();
    const std::uint8_t* code = in.take(length);
    if (!in.readWhole() || length > kMaxJoinCodeLength) return DecodeError::Malformed;
    hello.code.assign(code, code + length);
    if (!joinCodeCharacters(hello.code)) return DecodeError::Malformed;
  }
  message = hello;
  return DecodeError::None;
}

DecodeError decodeRefused(ByteReader& in, Message& message) {
  Refused refused;
  const std::uint8_t reason = in.u8();
  refused.hostVersion = in.u16();
  refused.joinerVersion = in.u16();
  refused.retrySeconds = in.u16();
  // The raw byte is checked before the cast, so `reason` only ever holds a value from 1 to
  // kLastRefusalReason. A reason added at the end of the enum needs that constant moved with it,
  // or it is refused as malformed.
  if (!in.readWhole() || reason == 0 || reason > kLastRefusalReason) return DecodeError::Malformed;
  refused.reason = static_cast<RefusalReason>(reason);
  message = refused;
  return DecodeError::None;
}

DecodeError decodeKey(ByteReader& in, Message& message) {
  Key key;
  // The limit on `count` keeps the writes inside `codes`; bytes beyond the last code are left over
  // for readWhole to refuse. An empty payload skips the loop, and validKey then refuses a count of
  // 0.
  while (in.left() > 0 && key.press.count < KeyPress::kMaxCodes) {
    key.press.codes[key.press.count++] = in.u16();
  }
  if (!in.readWhole() || !validKey(key.press)) return DecodeError::Malformed;
  message = key;
  return DecodeError::None;
}

DecodeError decodeSave(ByteReader& in, Message& message) {
  SaveRecord record;
  const std::uint8_t* packed = in.take(kPackedSaveBytes);
  // unpackSave runs only once the payload is known to be exactly one packed record, so it is not
  // handed a short one.
  if (!in.readWhole() || !unpackSave(packed, record.save)) return DecodeError::Malformed;
  message = record;
  return DecodeError::None;
}

DecodeError decodeNotice(ByteReader& in, Message& message) {
  Notice notice;
  const std::uint8_t kind = in.u8();
  notice.side = in.u8();
  if (!in.readWhole() || kind == 0 || kind > kLastNoticeKind || !validSide(notice.side)) {
    return DecodeError::Malformed;
  }
  notice.kind = static_cast<NoticeKind>(kind);
  message = notice;
  return DecodeError::None;
}

DecodeError decodeGoodbye(ByteReader& in, Message& message) {
  Goodbye goodbye;
  goodbye.side = in.u8();
  const std::uint8_t reason = in.u8();
  if (!in.readWhole() || !validSide(goodbye.side) || reason == 0 || reason > kLastGoodbyeReason) {
    return DecodeError::Malformed;
  }
  goodbye.reason = static_cast<GoodbyeReason>(reason);
  message = goodbye;
  return DecodeError::None;
}

}  // namespace

// Used at both ends: JoinerConnection::sendKey asks it before sending and decodeKey after reading,
// so a change here alters what both sides accept. A single code must be above 0 and must not be
// the extended prefix, which means something only with a second code after it. A full-length key
// must start with one of the two prefixes.
bool validKey(const KeyPress& key) {
  if (key.count == 1) {
    const std::uint16_t code = key.codes[0];
    return code > 0 && code <= key_shape::kLargestSingleCode && code != key_shape::kExtendedPrefix;
  }
  if (key.count == KeyPress::kMaxCodes) {
    const std::uint16_t prefix = key.codes[0];
    return (prefix == key_shape::kExtendedPrefix || prefix == key_shape::kFunctionPrefix) &&
           key.codes[1] <= key_shape::kLargestPrefixedCode;
  }
  return false;
}

// A plain range test, which relies on the message types being numbered without gaps.
bool knownMessageType(std::uint8_t type) {
  return type >= kFirstMessageType && type <= kLastMessageType;
}

void putFrameHeader(std::vector<std::uint8_t>& out, MessageType type, std::size_t size) {
  putU8(out, static_cast<std::uint8_t>(type));
  putU16(out, static_cast<std::uint16_t>(size));
}

// The payload's size is known only once it is written, so the header goes out with 0 and is filled
// in afterwards. Positions count from `start` because `out` may already hold earlier frames. The
// size follows the type byte, high byte first: a payload of 300 bytes is stored as 1 and 44. It
// must fit in those 16 bits.
void encodeMessage(const Message& message, std::vector<std::uint8_t>& out) {
  const std::size_t start = out.size();
  putFrameHeader(out, typeOf(message), 0);
  putPayload(message, out);
  const std::size_t size = out.size() - start - kFrameHeaderBytes;
  out[start + 1] = static_cast<std::uint8_t>(size >> 8);
  out[start + 2] = static_cast<std::uint8_t>(size);
}

// `message` is assigned only after every check of its type has passed, so on an error it keeps
// what it held before.
DecodeError decodePayload(std::uint8_t type, const std::uint8_t* payload, std::size_t size,
                          Message& message) {
  ByteReader in(payload, size);
  switch (static_cast<MessageType>(type)) {
    case MessageType::Hello:
      return decodeHello(in, message);
    case MessageType::Welcome: {
      const Welcome welcome{in.u8()};
      if (!in.readWhole() || !validSide(welcome.side)) return DecodeError::Malformed;
      message = welcome;
      return DecodeError::None;
    }
    case MessageType::Refused:
      return decodeRefused(in, message);
    case MessageType::Screen:
      // The decoder does not know the size of the receiver's screen, so it checks against the
      // largest one allowed. The joiner's applyScreenPart can still find the part malformed when
      // it meets the actual screen.
      if (!ScreenPartReader::wellFormed(payload, size, Screen::kMaxColumns, Screen::kMaxRows)) {
        return DecodeError::Malformed;
      }
      message = ScreenPart{payload, size};
      return DecodeError::None;
    case MessageType::Key:
      return decodeKey(in, message);
    case MessageType::SaveRecord:
      return decodeSave(in, message);
    case MessageType::Notice:
      return decodeNotice(in, message);
    case MessageType::Goodbye:
      return decodeGoodbye(in, message);
    // Both carry just a token in the same layout, so they are read together and the type byte
    // decides which message is built.
    case MessageType::Ping:
    case MessageType::Pong: {
      const std::uint32_t token = in.u32();
      if (!in.readWhole()) return DecodeError::Malformed;
      if (type == static_cast<std::uint8_t>(MessageType::Ping)) {
        message = Ping{token};
      } else {
        message = Pong{token};
      }
      return DecodeError::None;
    }
  }
  // Reached by a type byte that matches no case. The switch has no default, which lets a compiler
  // warn when a new MessageType is not handled.
  return DecodeError::UnknownType;
}

}  // namespace quelmora::network
