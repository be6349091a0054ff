// Join codes from the system's random source (platform_calls.cpp).
#include "system_random.h"

#include "join_code.h"
#include "platform_calls.h"

namespace quelmora::network {

std::string newJoinCode() {
  std::uint8_t random[kGeneratedCodeRandomBytes] = {};
  // No random bytes, no code: nothing may be made of what is not random.
  if (!platform::randomBytes(random, sizeof random)) return {};
  return joinCodeFromRandom(random);
}

}  // namespace quelmora::network
