// Judges the game by what it shows: whether a screen shows a record, and a watcher that follows a
// game from its first turn, key by key, and compares every screen with what the referee says the
// keys lead to.
#pragma once

#include <string>

#include "board_reader.h"
#include "console_backend.h"
#include "referee.h"
#include "save_record.h"
#include "screen_model.h"

namespace quelmora::testing {

// How the screen during a turn differs from `record`: every stone, the line colours of won grids,
// the cursor on its cell in the player's colour, the player and binding in the status line. Empty
// when it shows the record exactly.
std::string screenMismatch(const SaveRecord& record, const termconsole::ScreenModel& screen);

class PlayWatcher {
 public:
  // `start` is the record of the first turn: a new game, or the game loaded.
  explicit PlayWatcher(const SaveRecord& start = SaveRecord{}) : referee_(start) {}

  // Checks the screen at the first key read of the turn loop. Returns what is wrong, or "".
  std::string first(const termconsole::ScreenModel& screen);

  // Plays `key`, the key the game read last, on the referee and checks the screen as it stands at
  // the game's next key read, or as the game left it. Returns what is wrong, or "". Every position
  // of a turn must be one a game can reach (unreachable() of game_rules.h): a check of the rules'
  // own invariants against play.
  std::string after(const termconsole::KeyCodes& key, const termconsole::ScreenModel& screen);

  const Referee& referee() const { return referee_; }
  // Whether the last key saved: the save file must then hold referee().record().
  bool saved() const { return saved_; }

 private:
  std::string check(const termconsole::ScreenModel& screen) const;

  Referee referee_;
  std::string message_ = std::string(8, ' ');  // what the message field must show
  bool saved_ = false;
};

}  // namespace quelmora::testing
