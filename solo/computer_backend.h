// The computer at the keyboard: a back end that stands between the console and the person's
// terminal. At each key the game reads it looks at the game: on a turn of the computer's it takes
// the position, searches, then steers the cursor to its cell with arrow keys, one every few tens of
// milliseconds, watching where the cursor goes, rests on the cell a moment and presses Enter.
// Anywhere else (the menu, the prompts, the person's turns) the person's keys go through.
//
// On the person's turn two keys are the computer's to answer: h walks the cursor to the move it
// would play in the person's place, without pressing Enter; u takes back the computer's last stone
// and the person's before it. The game is asked to leave its turn (with q), and the program's loop
// (solo_game.h) then resumes it from the earlier position. During the computer's turn, s and q
// reach the game at once, u takes back the person's last stone, and any other key is dropped,
// never kept for the person's next turn.
//
// Over the game's screen it underscores the computer's last stone until the person's next one,
// keeps the outcome of a save in view until the person's next key, and says which stone the person
// holds. Its waits are the person's back end's, by that back end's clock, so a script's time makes
// a whole game take none.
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
#include "solo_overlay.h"
#include "turn_history.h"

namespace quelmora::solo {

using termconsole::KeyCodes;

struct ComputerPlay {
  engine::Level level = engine::Level::kNormal;
  bool playsFirst = false;  // player 1, ○
  bool playsSecond = true;  // player 2, ×
  std::uint64_t seed = 0;
  // Before each of the computer's keys; the rest on its cell before Enter is kRestSteps of them.
  std::chrono::milliseconds step{40};
};

// The computer's cursor rests on its cell this many steps before Enter, so that a person sees
// where it goes.
constexpr int kRestSteps = 6;

class ComputerBackend final : public termconsole::ConsoleBackend {
 public:
  // `game` is the one the console's keys go to.
  ComputerBackend(termconsole::TimedBackend& person, const Game& game, const ComputerPlay& play);

  void present(const termconsole::ScreenModel& model) override;
  KeyCodes readKey() override;

  // Once the game has left its turn: the position to resume it from when the person took a move
  // back, else nothing (the game ended).
  std::optional<saved_game::Record> takeBack();

 private:
  using Clock = termconsole::TimedBackend::Clock;
  enum class Walk { kNone, kMove, kHint };

  bool computerPlays(int player) const;
  // The person's key as read: a kept message gives way to it.
  KeyCodes fromPerson(const KeyCodes& key);
  // The key to hand the game for the person's key on the person's own turn, or nothing when the
  // computer answers it itself.
  std::optional<KeyCodes> onPersonsTurn(const saved_game::Record& turn, const KeyCodes& key);
  // The same while the computer walks (`walk_`): s and q go to the game; u takes back.
  std::optional<KeyCodes> duringWalk(const saved_game::Record& turn, const KeyCodes& key);
  // Asks the game to leave its turn so that `turn` is resumed.
  KeyCodes takeBackTo(const PersonsTurn& turn);

  // The next key of the walk for `turn` (a move, or a hint), or nothing when the hint has arrived.
  std::optional<KeyCodes> walkKey(const saved_game::Record& turn);
  void beginWalk(Walk walk, const saved_game::Record& turn);
  // Searches to the end of the budget, looking at the person's keys between slices: a key for the
  // game in `key` when one of theirs needs it first.
  bool think(engine::Search& search, const saved_game::Record& turn, KeyCodes& key);
  // The person's keys until `deadline`: a key for the game in `key` when one needs it first.
  bool personActs(Clock::time_point deadline, const saved_game::Record& turn, KeyCodes& key);

  termconsole::TimedBackend& person_;
  const Game& game_;
  ComputerPlay play_;
  engine::Search search_;
  engine::Search hintSearch_;
  TurnHistory history_;
  std::optional<engine::Board> personsBoard_;  // the person's turn last noted
  std::optional<PersonsTurn> resumeFrom_;

  SoloOverlay overlay_;
  termconsole::ScreenModel shown_;
  bool keepNextMessage_ = false;
  int markedStone_ = -1;
  int stonesWhenMarked_ = 0;

  // The walk under way.
  Walk walk_ = Walk::kNone;
  engine::Board walkBoard_;
  std::optional<engine::Move> target_;
  CursorSteering steering_;
  Clock::time_point lastKeyAt_{};
  int lastFrom_ = -1;  // where the last arrow was pressed this walk, and which
  Arrow lastArrow_ = Arrow::kUp;
  int keysThisWalk_ = 0;
};

}  // namespace quelmora::solo
