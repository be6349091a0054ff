// The save record between the game's record and the values the protocol carries, and the joiner's
// own save: its gameData.txt written from the host's record, the same bytes quelmora writes.
#pragma once

#include "save_values.h"
#include "saved_game.h"

namespace quelmora::duel {

network::SaveValues valuesOf(const saved_game::Record& record);
saved_game::Record recordOf(const network::SaveValues& values);

// Writes the save file in the working directory from `values`, a record that must be in range;
// whether it was written whole. A position play cannot reach is never written.
bool saveReceived(const network::SaveValues& values);

}  // namespace quelmora::duel
