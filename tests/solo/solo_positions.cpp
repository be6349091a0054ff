// The positions, stone by stone.
#include "solo_positions.h"

namespace quelmora::testing {

// Builds fixed boards as save records through chained setters: finished grids as one digit each in
// reading order, then stones grid by grid, then the mover and whether the move is bound, then the
// cursor.
SaveRecord personWinsInOne() {
  return SaveRecord()
      .grids("11. ... ...")
      .stones(0, 2, "oo. ... ...")
      .turn(1, true)
      .cursor(0, 2, 1, 1)
      .balanced();
}

SaveRecord computerWinsAfterOne() {
  return SaveRecord()
      .grids("... 22. ...")
      .stones(0, 0, "oxo xo. xox")
      .stones(1, 2, "xx. o.. ...")
      .stones(2, 2, "o.. ... ...")
      .turn(1, true)
      .cursor(0, 0, 1, 1);
}

// A ○ in the open corner makes row x o o, column o x o and diagonal o x o, so the grid fills with
// no line.
SaveRecord drawInOne() {
  return SaveRecord()
      .grids("121 232 31.")
      .stones(2, 2, "oxo oxx xo.")
      .turn(1, false)
      .cursor(2, 2, 1, 1);
}

SaveRecord hintAWalkAway() {
  return SaveRecord()
      .grids("3.. ... ...")
      .stones(2, 2, "o.. .x. ..o")
      .stones(1, 1, "x.. .o. ...")
      .turn(1, false)
      .cursor(0, 1, 0, 1)
      .balanced();
}

SaveRecord lastStoneNotTold() {
  return SaveRecord()
      .stones(1, 1, "x.. .o. ..x")
      .stones(0, 0, "... .o. ...")
      .stones(2, 2, "... .o. ...")
      .turn(2, true)
      .cursor(1, 1, 1, 1);
}

}  // namespace quelmora::testing
