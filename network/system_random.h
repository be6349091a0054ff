// Join codes from the system's random source (platform_calls.h says which source).
#pragma once

#include <string>

namespace quelmora::network {

// A new join code from the system's random source; empty when it gives none.
std::string newJoinCode();

}  // namespace quelmora::network
