// The console's key presses as the network carries them and back: every key the console reads
// survives the trip, and anything else comes out as no key the network sends.
#include "wire_conversion.h"

#include <gtest/gtest.h>

#include "key_codes.h"

namespace quelmora::duel {
namespace {

namespace keycode = termconsole::keycode;
using termconsole::KeyCodes;

TEST(WireConversion, EveryKeyTheConsoleReadsGoesAndComesBack) {
  const KeyCodes keys[] = {
      {{'q', 0}, 1},
      {{keycode::kEnter, 0}, 1},
      {{keycode::kNonAsciiCharacter, 0}, 1},
      {{keycode::kExtendedPrefix, keycode::kUp}, 2},
      {{keycode::kExtendedPrefix, keycode::kDelete}, 2},
      {{keycode::kFunctionPrefix, keycode::kF1}, 2},
  };
  for (const KeyCodes& key : keys) {
    const network::KeyPress press = keyForWire(key);
    EXPECT_TRUE(network::validKey(press)) << key.codes[0];
    const KeyCodes back = keyFromWire(press);
    EXPECT_EQ(back.count, key.count);
    for (int i = 0; i < key.count; ++i) EXPECT_EQ(back.codes[i], key.codes[i]);
  }
}

TEST(WireConversion, CodesOfNoKeyAreNoKeyOnTheWire) {
  const KeyCodes keys[] = {
      {{0, 0}, 0},
      {{'a', 'b'}, 3},
      {{-1, 0}, 1},
      {{0x10000 + 'q', 0}, 1},
      {{keycode::kExtendedPrefix, -keycode::kUp}, 2},
  };
  for (const KeyCodes& key : keys) {
    EXPECT_FALSE(network::validKey(keyForWire(key))) << key.codes[0] << " " << key.count;
  }
}

}  // namespace
}  // namespace quelmora::duel
