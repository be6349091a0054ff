// The cursor: the player to move steers it with the arrow keys and places a stone with Enter; s
// saves and q quits.
#include <iostream>

#include "console.h"
#include "game.h"
#include "input_outcomes.h"

namespace {

// Key codes as _getch returns them.
constexpr int kKeyEnter = 13;
constexpr int kKeySave = 's';
constexpr int kKeyQuit = 'q';
constexpr int kKeyExtended = 224;  // first code of an arrow key; the direction follows
constexpr int kKeyUp = 72;
constexpr int kKeyLeft = 75;
constexpr int kKeyRight = 77;
constexpr int kKeyDown = 80;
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
    if (input == kKeyEnter) {
      if (board[state.X][state.Y][lPos.X][lPos.Y] == 0) return input_outcome::kPlace;
      continue;
    }
    if (input == kKeySave) return input_outcome::kSave;
    if (input == kKeyQuit) return input_outcome::kQuit;
    if (input != kKeyExtended) {
      if (input >= kFirstLeadByte && input <= kLastLeadByte) _getch();  // the trail byte
      continue;
    }
    moveCursor(_getch(), mode);
    // Step back over the highlighted glyph and draw the old cell plainly.
    std::cout << "\b\b" << sym[board[oldState.X][oldState.Y][oldPos.X][oldPos.Y]];
  }
}

// At the edge of its small grid, in free choice, the cursor crosses into the nearest open grid
// along the big board's row or column, passing over at most one finished grid; otherwise it stays.
void Game::moveCursor(int direction, int mode) {
  const short R = state.X;
  const short C = state.Y;
  switch (direction) {
    case kKeyUp:
      if (lPos.X > 0) {
        --lPos.X;
      } else if (mode == 0) {
        if (winside[1][C] == 0 && R > 1) {
          state.X = 1;
          lPos.X = 2;
        } else if (winside[0][C] == 0 && R > 0) {
          state.X = 0;
          lPos.X = 2;
        }
      }
      break;
    case kKeyLeft:
      if (lPos.Y > 0) {
        --lPos.Y;
      } else if (mode == 0) {
        if (winside[R][1] == 0 && C > 1) {
          state.Y = 1;
          lPos.Y = 2;
        } else if (winside[R][0] == 0 && C > 0) {
          state.Y = 0;
          lPos.Y = 2;
        }
      }
      break;
    case kKeyRight:
      if (lPos.Y <= 1) {
        ++lPos.Y;
      } else if (mode == 0) {
        if (winside[R][1] == 0 && C <= 0) {
          state.Y = 1;
          lPos.Y = 0;
        } else if (winside[R][2] == 0 && C <= 1) {
          state.Y = 2;
          lPos.Y = 0;
        }
      }
      break;
    case kKeyDown:
      if (lPos.X <= 1) {
        ++lPos.X;
      } else if (mode == 0) {
        if (winside[1][C] == 0 && R <= 0) {
          state.X = 1;
          lPos.X = 0;
        } else if (winside[2][C] == 0 && R <= 1) {
          state.X = 2;
          lPos.X = 0;
        }
      }
      break;
    default:
      break;
  }
}
