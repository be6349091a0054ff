// The cursor: the player to move steers it with the arrow keys and places a stone with Enter; s
// saves and q quits.
#include <iostream>

#include "console.h"
#include "cursor_moves.h"
#include "game.h"
#include "game_look.h"
#include "input_outcomes.h"
#include "record_rules.h"

namespace rules = quelmora::rules;

namespace {

namespace key = game_look::key;

// A typed double-byte character of code page 936 comes as its lead byte and then its trail byte,
// which may equal q or s. 224 is a lead byte too, but first of all the arrow keys' first code: a
// character led by it reads as an extended key.
constexpr int kFirstLeadByte = 0x81;
constexpr int kLastLeadByte = 0xFE;

}  // namespace

int Game::getInput(int mode, Color c) {
  int input;
  COORD oldPos;
  COORD oldState;
  while (true) {
    oldPos = lPos;
    oldState = state;
    setPos(lToCPos());
    std::cout << c + WHITE << sym[board[state.X][state.Y][lPos.X][lPos.Y]] << WHITE;
    input = _getch();
    if (input == key::kEnter) {
      if (board[state.X][state.Y][lPos.X][lPos.Y] == 0) return input_outcome::kPlace;
      continue;
    }
    if (input == key::kSave) return input_outcome::kSave;
    if (input == key::kQuit) return input_outcome::kQuit;
    if (input != key::kExtended) {
      if (input >= kFirstLeadByte && input <= kLastLeadByte) _getch();  // the trail byte
      continue;
    }
    moveCursor(_getch(), mode);
    // Step back over the highlighted glyph and draw the old cell plainly.
    std::cout << "\b\b" << sym[board[oldState.X][oldState.Y][oldPos.X][oldPos.Y]];
  }
}

// The cursor moves by the rules' cursorAfter; any other second code leaves it where it is.
void Game::moveCursor(int direction, int mode) {
  for (const key::ArrowKey& arrowKey : key::kArrowKeys) {
    if (arrowKey.code != direction) continue;
    const rules::Turn turn = mode == 0 ? rules::Turn::kFree : rules::Turn::kBound;
    const rules::Cursor from = {saved_game::gridAt(state), saved_game::cellAt(lPos)};
    const rules::Cursor to =
        rules::cursorAfter(from, arrowKey.arrow, turn, saved_game::placesHolding(winside, 0));
    state = saved_game::coordOf(to.grid);
    lPos = saved_game::coordOf(to.cell);
    return;
  }
}
