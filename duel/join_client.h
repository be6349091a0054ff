// The joiner's program: it connects, presents the code, and once welcomed shows the host's screen
// on its own terminal, with the duel's lines over it and its own save outcome, sends the player's
// keys, writes its own gameData.txt from each save record, and ends with a line saying why.
#pragma once

#include "console_backend.h"
#include "duel_options.h"

namespace quelmora::duel {

// The program's exit status (exit_status.h).
int joinGame(const JoinOptions& options, termconsole::WakingBackend& terminal);

}  // namespace quelmora::duel
