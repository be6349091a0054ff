// Games against the computer, as quelmora-solo plays them: the game's own run, resumed from an
// earlier position whenever the person takes a move back, and started again for each new game the
// person chooses at the end of one.
#pragma once

#include "computer_backend.h"
#include "game.h"

namespace quelmora::solo {

// Prepares the console and plays `game`, whose keys come through `computer`, until the person
// ends; the program's exit code, always 0.
int playAgainstComputer(Game& game, ComputerBackend& computer);

}  // namespace quelmora::solo
