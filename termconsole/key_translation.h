// One key press as the terminal library reports it, turned into the codes the Windows console's
// _getch gives for the same key.
#pragma once

#include <cstdint>

#include "backend.h"

namespace termconsole {

// `isFunctionKey` tells whether `key` is one of the library's KEY_ values (wget_wch returned
// KEY_CODE_YES) rather than a character. Returns the key's codes, or none (count 0) for a key the
// console has no code for, and for a character that GBK cannot encode. KEY_RESIZE is no key: the
// caller handles it before asking here.
KeyCodes translateKey(bool isFunctionKey, std::uint32_t key);

}  // namespace termconsole
