// Watches a game played from a new game, one key read at a time, and checks from the screen alone
// that it keeps the rules: stones only appear, one at a time, on the cursor's cell, for the player
// to move; the cursor stays in open grids and moves by the arrow-key rules; the turn passes and
// binds as the last stone says; won grids show one line in the winner's colour; the game ends
// exactly when a player wins the big board or no grid is open.
#pragma once

#include <optional>
#include <string>

#include "board_reader.h"
#include "screen_model.h"

namespace quelmora::fuzz {

class TurnWatcher {
 public:
  // Checks the screen as it stands at the next key read of the turn loop (not the start menu's).
  // Returns what is wrong, or an empty string.
  std::string look(const termconsole::ScreenModel& screen);

  // Whether the game has shown its end: a win or a draw.
  bool ended() const { return ended_; }

 private:
  std::string lookAtTurn(const testing::BoardView& board, const testing::StatusLine& status,
                         const std::optional<testing::CellPlace>& newStone);
  std::string lookAtEnd(const termconsole::ScreenModel& screen, const testing::BoardView& board,
                        const std::optional<testing::CellPlace>& newStone);

  std::optional<testing::BoardView> board_;  // as seen at the last key read
  testing::StatusLine status_ = {1, false};
  testing::CellPlace cursor_ = {1, 1, 1, 1};
  bool ended_ = false;
};

}  // namespace quelmora::fuzz
