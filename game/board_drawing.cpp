// The board drawn whole from the record: the frames of the nine small grids, every cell's glyph,
// and the cells of winning lines in the winner's colour.
#include <iostream>

#include "console.h"
#include "game.h"
#include "game_texts.h"

namespace {

// The colour of a cell's glyph: the winner's on a winning line, plain anywhere else.
Color markColour(short mark) {
  if (mark == 1) return GREEN;
  if (mark == 2) return RED;
  return WHITE;
}

}  // namespace

void Game::printGrid(COORD pos, short state_x, short state_y, Color c) {
  using namespace game_texts;
  std::cout << c;
  const char* const border[3][3] = {{kTopLeft, kTopJoint, kTopRight},
                                    {kInnerLeft, kInnerJoint, kInnerRight},
                                    {kInnerLeft, kInnerJoint, kInnerRight}};
  for (short i = 0; i < 3; ++i) {
    setPos(pos);
    std::cout << border[i][0] << kHorizontal << border[i][1] << kHorizontal << border[i][1]
              << kHorizontal << border[i][2];
    ++pos.Y;
    setPos(pos);
    std::cout << kVertical;
    for (short j = 0; j < 3; ++j) {
      short n = static_cast<short>(block_color[state_x][state_y][i][j]);
      std::cout << markColour(n) << sym[board[state_x][state_y][i][j]] << WHITE << kVertical;
    }
    ++pos.Y;
  }
  setPos(pos);
  std::cout << kBottomLine;
}

void Game::printMap() {
  for (short i = 0; i < 3; ++i) {
    for (short j = 0; j < 3; ++j) printGrid(nToPos({i, j}), i, j, WHITE);
  }
  std::cout << std::endl;
}
