// Random bytes from the system's source, for join codes: getrandom(2), or /dev/urandom where the
// kernel lacks it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quelmora::network {

// Fills `bytes`; false when the system gives no random bytes (then nothing may be made of them).
bool systemRandom(std::uint8_t* bytes, std::size_t size);

// A new join code from the system's random source; empty when it gives none.
std::string newJoinCode();

}  // namespace quelmora::network
