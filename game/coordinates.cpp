// From board positions to screen positions, by the screen map.
#include "game.h"
#include "screen_map.h"

COORD Game::nToPos(COORD state_pos) {
  short x = screen_map::gridLeft(state_pos.Y);
  short y = screen_map::gridTop(state_pos.X);
  return {x, y};
}

COORD Game::lToCPos() {
  return lToCPos(lPos);
}

COORD Game::lToCPos(COORD local_pos) {
  COORD pos = nToPos(state);
  pos.X = static_cast<short>(pos.X + screen_map::kCellColumnStep * local_pos.Y + 2);
  pos.Y = static_cast<short>(pos.Y + screen_map::kCellRowStep * local_pos.X + 1);
  return pos;
}
