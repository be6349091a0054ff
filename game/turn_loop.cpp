// The turn loop: the status line, the player's input, and a placed stone with all that follows
// from it (a won grid, a won game, the next player's grid, a draw).
#include <iostream>

#include "board_rules.h"
#include "console.h"
#include "game.h"
#include "game_texts.h"
#include "input_outcomes.h"
#include "screen_map.h"

void Game::start() {
  using namespace game_texts;
  int n = 0;
  printMap();
  setPos(0, screen_map::kKeyLineRow);
  std::cout << kKeyLine;
  while (true) {
    setPos(0, screen_map::kStatusRow);
    std::cout << "Player:" << side << "\t " << (limit == 1 ? kBoundText : kFreeText);
    stage_ = Stage::kTurn;
    n = getInput(limit, side == 1 ? BGREEN : BRED);
    if (n == input_outcome::kSave) {
      const bool saved = save();
      setPos(screen_map::kMessageColumn, screen_map::kMessageRow);
      std::cout << (saved ? kSavedText : kSaveFailedText);
      continue;
    }
    if (n == input_outcome::kQuit) {
      stage_ = Stage::kOver;
      return;
    }

    setPos(screen_map::kMessageColumn, screen_map::kMessageRow);
    std::cout << kClearMessage;
    if (++stateNum[state.X][state.Y] == 9) winside[state.X][state.Y] = 3;
    MoveStone(side);
    int line = check(board[state.X][state.Y], side, lPos);
    if (line != 0) {
      winside[state.X][state.Y] = side;
      recolourLine(line);
      if (check(winside, side, state) != 0) {
        stage_ = Stage::kOver;
        setPos(0, screen_map::kStatusRow);
        std::cout << kClearStatus << "Game Over!\tPlayer " << side << " win!" << std::endl;
        pause;
        return;
      }
    }

    side = 3 - side;
    state = lPos;
    if (winside[state.X][state.Y] == 0) {
      limit = 1;
    } else {
      limit = 0;
      state = board_rules::firstOpenGrid(winside);
      if (state.X == -1) {
        stage_ = Stage::kOver;
        setPos(0, screen_map::kStatusRow);
        std::cout << kDrawText << std::endl;
        pause;
        return;
      }
    }
    lPos = {1, 1};
  }
}

void Game::MoveStone(int side) {
  board[state.X][state.Y][lPos.X][lPos.Y] = side;
  setPos(lToCPos());
  std::cout << sym[side];
}

void Game::recolourLine(int line) {
  const board_rules::LineCells cells = board_rules::lineCells(line, lPos);
  std::cout << (side == 1 ? GREEN : RED);
  for (short i = 0; i < 3; ++i) {
    const COORD pos = cells.at(i);
    block_color[state.X][state.Y][pos.X][pos.Y] = side;
    setPos(lToCPos(pos));
    std::cout << sym[side];
  }
  std::cout << WHITE;
}
