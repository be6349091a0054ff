// The computer at the keyboard: a back end that stands between the console and the person's
// terminal. At each key the game reads it looks at the game: on a turn of the computer's it takes
// the position, searches, then steers the cursor to its cell with arrow keys, one every few tens of
// milliseconds, watching where the cursor goes, rests on the cell a moment and presses Enter.
// Anywhere else (the menu, the prompts, the person's turns) the person's keys go through.
//
// On the person's turn two keys are the computer's to answer: h walks the cursor to the move it
// would play in the person's place (the same move for the same position), without pressing Enter
// unless the person presses it meanwhile; u takes back the computer's last stone and the person's
// before it. The game is asked to leave its turn (with q), and the program's loop (solo_game.h)
// then resumes it from the earlier position. During the computer's turn, s and q reach the game at
// once, u takes back the person's last stone, and any other key is dropped, never kept for the
// person's next turn. At the end of a game the person chooses: another game (n, or x with the
// sides swapped), u to take back the last exchange and play on, or q to end.
//
// What it is doing is a state of turn_machine.h; this class turns what it sees into the machine's
// events and carries out its actions. Over the game's screen it marks the computer's last stone
// until the person's next one, keeps the outcome of a save in view until the person's next key,
// and draws the side line and the ending (side_lines.h) with the session's score. Its waits are
// the person's back end's, by that back end's clock, so a script's time makes a whole game take
// none.
#pragma once

#include <optional>

#include "board.h"
#include "computer_play.h"
#include "console_backend.h"
#include "cursor_walk.h"
#include "game.h"
#include "search.h"
#include "session_score.h"
#include "side_lines.h"
#include "solo_overlay.h"
#include "turn_history.h"
#include "turn_machine.h"

namespace quelmora::solo {

using termconsole::KeyCodes;

class ComputerBackend final : public termconsole::ConsoleBackend {
 public:
  // `game` is the one the console's keys go to.
  ComputerBackend(termconsole::TimedBackend& person, const Game& game, const ComputerPlay& play);

  void present(const termconsole::ScreenModel& model) override;
  KeyCodes readKey() override;

  // What the program plays once the game has returned: a position to resume (a move taken back)
  // or a new game, the screen cleared first when the game had ended; nothing when the program
  // ends (the person quit).
  struct NextGame {
    saved_game::Record record;
    bool clearScreen = false;
  };
  std::optional<NextGame> nextGame();

  // The game's screen with the solo program's marks and lines, as last shown.
  const termconsole::ScreenModel& shown() const { return shown_; }
  TurnState state() const { return state_; }
  const SessionScore& score() const { return score_; }

 private:
  using Clock = termconsole::TimedBackend::Clock;

  // What the game reads its next key in, as last seen.
  struct Sight {
    enum class Kind { kNone, kMenu, kPersonsTurn, kComputersTurn, kEnded, kLeft };
    Kind kind = Kind::kNone;
    engine::Board board;

    bool operator==(const Sight& other) const { return kind == other.kind && board == other.board; }
  };
  // What the machine is given next, with the key or the arrow it brings.
  struct Step {
    Step() = default;
    Step(TurnEvent what, const KeyCodes& typed = {}, std::optional<Arrow> pressed = std::nullopt)
        : event(what), key(typed), arrow(pressed) {}

    std::optional<TurnEvent> event;  // none: nothing happened yet
    KeyCodes key{};
    std::optional<Arrow> arrow;
  };

  Sight sightOf() const;
  // Gives the machine the game's side of things when it has changed since last seen.
  void look();
  // Waits for what the state waits for: a key, the search, the pause, the cursor.
  Step await();
  Step personsKey(const KeyCodes& key);
  // Makes the transition for `step`, and carries out its action: a key for the game, if any.
  std::optional<KeyCodes> apply(const Step& step);
  std::optional<KeyCodes> carryOut(TurnAction action, const Step& step);
  // Asks the game to leave its turn or its end prompt, for `turn` to be resumed when there is one.
  KeyCodes leaveFor(const std::optional<PersonsTurn>& turn, bool clearScreen);
  KeyCodes startNewGame(bool swapSides);
  // How the game of `outcome` ended, by the score's sides.
  Ending endingOf(engine::Outcome outcome) const;

  TurnFacts facts() const;
  // The side line's content now.
  LineContent lineContent() const;
  // The search of the walk under way.
  engine::Search& searching();

  termconsole::TimedBackend& person_;
  const Game& game_;
  ComputerPlay play_;
  engine::Search search_;
  std::optional<engine::Search> hintSearch_;  // seeded by each hint's position

  TurnState state_ = TurnState::kOutsideTurns;
  Sight sight_;
  CursorWalk walk_;
  Clock::time_point lastKeyAt_{};

  TurnHistory history_;
  // What follows once the game returns.
  struct Plan {
    enum class Kind { kResume, kNewGame };
    Kind kind;
    PersonsTurn turn;
    bool clearScreen;
  };
  std::optional<Plan> plan_;
  SessionScore score_;
  std::optional<Ending> ending_;

  SoloOverlay overlay_;
  const termconsole::ScreenModel* model_ = nullptr;  // the console's, as last presented
  SideLines lines_;                                  // as last shown
  termconsole::ScreenModel shown_;
  bool keepNextMessage_ = false;
  StoneMark mark_;
};

}  // namespace quelmora::solo
