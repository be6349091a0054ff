// The game's record as the engine and the cursor steering number it: a board of 81 cells, 9 * grid
// + cell, grids and cells in reading order.
#pragma once

#include <cstdint>

#include "board.h"
#include "saved_game.h"

namespace quelmora::solo {

// The position of the record's turn: its stones, the player to move and the grid the move is bound
// to.
engine::Board boardOf(const saved_game::Record& record);
// A number that depends on the position alone (its stones, the player to move and the grid the
// move is bound to), the same on every machine: a seed for searches that must give the same
// answer for the same position.
std::uint64_t positionSeed(const engine::Board& board);
// The cursor's place.
int cursorOf(const saved_game::Record& record);
// The stone on each place: 0 empty, 1 or 2 a player's.
int stoneAt(const saved_game::Record& record, int place);

}  // namespace quelmora::solo
