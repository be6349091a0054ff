// Text laid out cell by cell, wrapping at the screen's edges; changes carried frame by frame.
#include "network_screens.h"

#include <variant>
#include <vector>

#include "frame_decoder.h"
#include "screen_delta_applier.h"

namespace quelmora::network::testing {
namespace {

constexpr unsigned char kFirstLeadByte = 0x81;

}  // namespace

void putText(Screen& screen, int x, int y, std::uint16_t attribute, std::string_view text) {
  // Wraps before a character is placed, not after one. On 80 columns a double-byte character at x
  // = 79 would need 81, so it starts the next row and column 79 keeps its old cell.
  const auto room = [&](int width) {
    if (x + width > screen.columns()) {
      x = 0;
      y = (y + 1) % screen.rows();
    }
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // A lead byte that ends the text, or that meets a screen one column wide, falls through to a
    // single cell, since its pair could never be completed or fit.
    if (byte >= kFirstLeadByte && i + 1 < text.size() && screen.columns() >= 2) {
      room(2);
      // The lead byte takes the high half, so 0xB0 then 0xA1 give 0xB0A1. The ++i consumes the
      // second byte here, and both cells carry the whole code.
      const auto code =
          static_cast<std::uint16_t>(byte << 8 | static_cast<unsigned char>(text[++i]));
      screen.setCell(x, y, {code, attribute, CellKind::Lead});
      screen.setCell(x + 1, y, {code, attribute, CellKind::Trail});
      x += 2;
    } else {
      room(1);
      screen.setCell(x++, y, {byte, attribute, CellKind::Single});
    }
  }
  // Text that ends exactly at the right edge leaves x equal to the column count; this moves it on,
  // so that the write position is a cell of the screen.
  room(1);
  screen.setWritePosition(x, y);
}

Carried carryChange(ScreenDeltaEncoder& encoder, const Screen& host, Screen& joiner) {
  std::vector<std::uint8_t> wire;
  encoder.encode(host, wire);
  Carried carried;
  carried.bytes = wire.size();
  FrameDecoder decoder;
  std::size_t at = 0;
  // When the encoder writes nothing, the loop does not run, and the result is 0 bytes and still
  // whole.
  while (at < wire.size() && carried.whole) {
    Message message;
    const FrameDecoder::Result result = decoder.decode(wire.data() + at, wire.size() - at, message);
    const ScreenPart* part = std::get_if<ScreenPart>(&message);
    if (result.status != FrameDecoder::Result::Status::Message || part == nullptr) {
      carried.whole = false;
      break;
    }
    at += result.consumed;
    const ScreenApply applied = applyScreenPart(part->bytes, part->size, joiner);
    // Complete must come with the last byte of the wire: a part that completes the change early
    // fails just as a last part that leaves it incomplete does.
    carried.whole = applied != ScreenApply::Malformed &&
                    (applied == ScreenApply::Complete) == (at == wire.size());
  }
  return carried;
}

}  // namespace quelmora::network::testing
