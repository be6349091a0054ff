// The start menu and the save file: a saved game loaded or a new one set up, and the record saved.
#include <cstring>
#include <iostream>

#include "console.h"
#include "game.h"
#include "game_texts.h"
#include "save_file.h"

namespace {

// Taking the array by reference keeps its full type, so the loops reach all 81 cells and an array
// of another shape does not compile.
void clearCells(int (&cells)[3][3][3][3]) {
  for (auto& gridRow : cells) {
    for (auto& grid : gridRow) {
      for (auto& row : grid) {
        for (int& cell : row) cell = 0;
      }
    }
  }
}

}  // namespace

void Game::init() {
  using namespace game_texts;
  stage_ = Stage::kMenu;
  while (true) {
    cls;
    std::cout << kMenuText << "\n\n";
    // '0' gives 0 and '1' gives 1; a key such as q gives 113 - 48 = 65, matches neither branch,
    // and the menu is drawn again.
    int input = getnum;
    if (input == 0) {
      saved_game::Record loaded;
      // The file is read into a local record, so the game's own fields change only on kLoaded;
      // each break leaves the switch alone and the menu loop goes on.
      switch (save_file::load(save_file::kFileName, loaded)) {
        case save_file::LoadOutcome::kLoaded:
          take(loaded);
          return;
        case save_file::LoadOutcome::kNoFile:
          refuseSaveFile(kNoSaveText);
          break;
        case save_file::LoadOutcome::kDamaged:
          refuseSaveFile(kDamagedSaveText);
          break;
      }
    } else if (input == 1) {
      lPos = {1, 1};
      state = {1, 1};
      limit = 0;
      side = 1;
      for (auto& row : winside) {
        for (int& grid : row) grid = 0;
      }
      for (auto& row : stateNum) {
        for (int& count : row) count = 0;
      }
      clearCells(block_color);
      clearCells(board);
      return;
    }
  }
}

// The old file is replaced only by a complete new one.
bool Game::save() {
  return save_file::save(save_file::kFileName, record());
}

// The wait keeps the message readable, because init() clears the screen as soon as this returns.
void Game::refuseSaveFile(const char* message) {
  std::cout << message << std::endl;
  pause;
}

saved_game::Record Game::record() const {
  saved_game::Record record;
  record.lPos = lPos;
  record.state = state;
  record.limit = limit;
  record.side = side;
  std::memcpy(record.board, board, sizeof board);
  std::memcpy(record.block_color, block_color, sizeof block_color);
  std::memcpy(record.winside, winside, sizeof winside);
  std::memcpy(record.stateNum, stateNum, sizeof stateNum);
  return record;
}

void Game::resume(const saved_game::Record& record) {
  take(record);
}

// The counterpart of record(): a field added to one must be added to the other, or a save and load
// loses it. Nothing is checked or drawn here and stage_ keeps its value; start() draws the board.
void Game::take(const saved_game::Record& record) {
  lPos = record.lPos;
  state = record.state;
  limit = record.limit;
  side = record.side;
  std::memcpy(board, record.board, sizeof board);
  std::memcpy(block_color, record.block_color, sizeof block_color);
  std::memcpy(winside, record.winside, sizeof winside);
  std::memcpy(stateNum, record.stateNum, sizeof stateNum);
}
