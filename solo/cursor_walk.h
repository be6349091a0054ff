// One walk of the cursor to a cell, by arrow keys: the steering learns where each arrow took the
// cursor, and the walk says which arrow leads on from where the cursor stands now. A walk is
// bounded: past kMostKeysPerWalk arrows it gives up its cell, and a move's walk then goes to the
// nearest empty cell instead, as it does whenever no way to its cell is known (by the game's
// rules one always is).
#pragma once

#include <optional>

#include "board.h"
#include "cursor_steering.h"
#include "saved_game.h"

namespace quelmora::solo {

// Far more keys than any way to a cell takes.
constexpr int kMostKeysPerWalk = 60;

class CursorWalk {
 public:
  // A walk begins in `board`, the position of the turn.
  void begin(const engine::Board& board);
  // Its cell.
  void aim(engine::Move target) { target_ = target; }
  engine::Move target() const { return target_; }

  // The arrow to press next for the cursor of `turn`, or nothing when the walk is there. For a
  // move (`anyEmptyCell`) an empty cell will do when the way to its own is not known.
  std::optional<Arrow> next(const saved_game::Record& turn, bool anyEmptyCell);
  // `arrow` was pressed with the cursor on `from`.
  void pressed(int from, Arrow arrow);

 private:
  CursorSteering steering_;
  engine::Move target_ = 0;
  int lastFrom_ = -1;  // where the last arrow was pressed, and which; -1 when seen since
  Arrow lastArrow_ = Arrow::kUp;
  int keys_ = 0;
};

}  // namespace quelmora::solo
