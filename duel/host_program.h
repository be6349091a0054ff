// The host's program: it listens, shows the address and the code to give the friend, waits for
// them, then plays the game with the friend's keys through the host's back end.
#pragma once

#include "console_backend.h"
#include "duel_options.h"

namespace quelmora::duel {

// The program's exit status (exit_status.h).
int hostGame(const HostOptions& options, termconsole::WakingBackend& terminal);

}  // namespace quelmora::duel
