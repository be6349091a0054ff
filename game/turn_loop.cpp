// The turn loop: the status line, the player's input, and a placed stone with all that follows
// from it (a won grid, a won game, the next player's grid, a draw), each by the rules room.
#include <iostream>

#include "console.h"
#include "game.h"
#include "game_texts.h"
#include "hand_over.h"
#include "input_outcomes.h"
#include "lines_of_three.h"
#include "record_rules.h"
#include "screen_map.h"

namespace rules = quelmora::rules;

void Game::start() {
  using namespace game_texts;
  int n = 0;
  printMap();
  setPos(0, screen_map::kKeyLineRow);
  std::cout << kKeyLine;
  while (true) {
    setPos(0, screen_map::kStatusRow);
    // Both texts are 20 bytes long, so each covers the other without the row being cleared.
    std::cout << "Player:" << side << "\t " << (limit == 1 ? kBoundText : kFreeText);
    stage_ = Stage::kTurn;
    n = getInput(limit, side == 1 ? BGREEN : BRED);
    if (n == input_outcome::kSave) {
      const bool saved = save();
      setPos(screen_map::kMessageColumn, screen_map::kMessageRow);
      std::cout << (saved ? kSavedText : kSaveFailedText);
      // The same player moves again; the message stays until a stone is placed.
      continue;
    }
    if (n == input_outcome::kQuit) {
      stage_ = Stage::kOver;
      return;
    }

    setPos(screen_map::kMessageColumn, screen_map::kMessageRow);
    std::cout << kClearMessage;
    // A ninth stone marks the grid full before the line check; if it also completes a line, the
    // mark 3 is overwritten with the winner below.
    if (++stateNum[state.X][state.Y] == rules::kCellsInAGrid) winside[state.X][state.Y] = 3;
    // The stone must be on the board before check() looks for a line through it.
    MoveStone(side);
    int line = check(board[state.X][state.Y], side, lPos);
    if (line != 0) {
      winside[state.X][state.Y] = side;
      recolourLine(line);
      // Only a newly won grid can complete a line on the big board, so this test sits inside the
      // branch.
      if (check(winside, side, state) != 0) {
        stage_ = Stage::kOver;
        setPos(0, screen_map::kStatusRow);
        std::cout << kClearStatus << "Game Over!\tPlayer " << side << " win!" << std::endl;
        pause;
        return;
      }
    }

    // Swaps 1 and 2, after the win text and recolourLine() have used the mover's number.
    side = 3 - side;
    // lPos must still be the cell just played; it moves to the start cell only further down.
    const rules::NextTurn next =
        rules::nextTurn(saved_game::cellAt(lPos), saved_game::placesHolding(winside, 0));
    if (next.drawn) {
      limit = 0;
      // -1 is no valid index, so the loop must end here before state is used again.
      state = {-1, -1};
      stage_ = Stage::kOver;
      setPos(0, screen_map::kStatusRow);
      std::cout << kDrawText << std::endl;
      pause;
      return;
    }
    limit = next.turn == rules::Turn::kBound ? 1 : 0;
    state = saved_game::coordOf(next.grid);
    lPos = saved_game::coordOf(rules::kStartCell);
  }
}

void Game::MoveStone(int side) {
  board[state.X][state.Y][lPos.X][lPos.Y] = side;
  setPos(lToCPos());
  std::cout << sym[side];
}

void Game::recolourLine(int line) {
  const rules::Line<rules::InASmallGrid> cells =
      rules::lineOf(static_cast<rules::LineKind>(line), saved_game::cellAt(lPos));
  std::cout << (side == 1 ? GREEN : RED);
  for (short i = 0; i < 3; ++i) {
    const COORD pos = saved_game::coordOf(cells.at(i));
    block_color[state.X][state.Y][pos.X][pos.Y] = side;
    setPos(lToCPos(pos));
    std::cout << sym[side];
  }
  std::cout << WHITE;
}
