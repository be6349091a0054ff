// The duel network's screen (network/screen.h) in the tests and the protocol's fuzzer, which use it
// without a console: text put on it as cells, and a change carried from the host's screen to the
// joiner's through frames as the connections carry it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "screen.h"
#include "screen_delta_encoder.h"

namespace quelmora::network::testing {

// Puts `text` on `screen`, which has a size, from column x of row y in `attribute`: a byte from
// 0x81 on and the byte after it make one double-byte character (its lead and trail cells), any
// other byte a cell of its own. A character that does not fit before the row's end starts the next
// row, and after the last row comes the first. Leaves the write position after the text.
void putText(Screen& screen, int x, int y, std::uint16_t attribute, std::string_view text);

struct Carried {
  std::size_t bytes = 0;  // on the wire
  // Whether every frame decoded as a screen part that `joiner` took, the last one alone complete.
  bool whole = true;
};
// What changed on `host` since `encoder` last encoded, framed, decoded and applied to `joiner`.
Carried carryChange(ScreenDeltaEncoder& encoder, const Screen& host, Screen& joiner);

}  // namespace quelmora::network::testing
