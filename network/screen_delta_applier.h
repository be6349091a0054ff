// The joiner's half of screen sync: a screen frame from the host applied to the joiner's copy of
// the host's screen, which the joiner's program then shows on its own terminal.
#pragma once

#include <cstddef>
#include <cstdint>

#include "screen.h"

namespace quelmora::network {

enum class ScreenApply {
  Malformed,  // not a part for this screen: the screen is left as it was
  Partial,    // applied; more parts of the same change follow
  Complete,   // applied, and the screen is the host's again: time to show it
};

ScreenApply applyScreenPart(const std::uint8_t* bytes, std::size_t size, Screen& screen);

}  // namespace quelmora::network
