// The computer at the keyboard: a back end that stands between the console and the person's
// terminal. At each key the game reads it looks at the game: on a turn of the computer's it takes
// the position, searches, then steers the cursor to its cell with arrow keys, one every few tens of
// milliseconds, watching where the cursor goes, and presses Enter. Anywhere else (the menu, the
// prompts, the person's turns) the person's keys go through untouched.
//
// While the computer thinks or walks, the person's q and s reach the game at once; any other key
// is dropped, never kept for the person's next turn. Its waits are the person's back end's, by
// that back end's clock, so a script's time makes a whole game take none.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "board.h"
#include "console_backend.h"
#include "cursor_steering.h"
#include "game.h"
#include "level.h"
#include "search.h"

namespace quelmora::solo {

using termconsole::KeyCodes;

struct ComputerPlay {
  engine::Level level = engine::Level::kNormal;
  bool playsFirst = false;  // player 1, ○
  bool playsSecond = true;  // player 2, ×
  std::uint64_t seed = 0;
  // Between two keys of the computer's.
  std::chrono::milliseconds step{40};
};

class ComputerBackend final : public termconsole::ConsoleBackend {
 public:
  // `game` is the one the console's keys go to.
  ComputerBackend(termconsole::TimedBackend& person, const Game& game, const ComputerPlay& play);

  void present(const termconsole::ScreenModel& model) override;
  KeyCodes readKey() override;

 private:
  using Clock = termconsole::TimedBackend::Clock;

  // Whether the game shows a turn of the computer's.
  bool computersTurn() const;
  KeyCodes playKey(const saved_game::Record& turn);
  // Searches to the end of the budget, looking at the person's keys between slices. True with a
  // q or s of the person's in `key` when one came first.
  bool think(KeyCodes& key);
  // Takes the person's keys until `deadline`, dropping all but the first q or s, which ends the
  // wait: true with it in `key`.
  bool personActs(Clock::time_point deadline, KeyCodes& key);

  termconsole::TimedBackend& person_;
  const Game& game_;
  ComputerPlay play_;
  engine::Search search_;

  // The turn being played.
  std::optional<engine::Board> position_;
  std::optional<engine::Move> move_;
  CursorSteering steering_;
  Clock::time_point nextStep_{};
  int lastFrom_ = -1;  // where the last arrow was pressed this turn, and which
  Arrow lastArrow_ = Arrow::kUp;
  int keysThisTurn_ = 0;
};

}  // namespace quelmora::solo
