// The joiner's half of screen sync: a screen frame from the host applied to the joiner's own
// console model, which the joiner's terminal then shows in its own way.
#pragma once

#include <cstddef>
#include <cstdint>

#include "screen_model.h"

namespace quelmora::network {

enum class ScreenApply {
  Malformed,  // not a part for this screen: the model is left as it was
  Partial,    // applied; more parts of the same change follow
  Complete,   // applied, and the model is the host's again: time to show it
};

ScreenApply applyScreenPart(const std::uint8_t* bytes, std::size_t size,
                            termconsole::ScreenModel& model);

}  // namespace quelmora::network
