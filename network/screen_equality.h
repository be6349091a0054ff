// Whether two console models show the same: size, every cell of the screen, the title, the text
// cursor and the write position, and the attribute in force. Screen sync's promise, and its tests'
// measure.
#pragma once

#include "screen_model.h"

namespace quelmora::network {

bool sameScreen(const termconsole::ScreenModel& a, const termconsole::ScreenModel& b);

}  // namespace quelmora::network
