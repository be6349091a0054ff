// The solo back end's turn machine as a table: for each state, what each event leads to and what
// is done, with and without a turn of the person's to take back to; and the game's own events,
// which decide the state from any state.
#include "turn_machine.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quelmora::solo {

void PrintTo(TurnState state, std::ostream* out) {
  *out << nameOf(state);
}
void PrintTo(TurnAction action, std::ostream* out) {
  *out << nameOf(action);
}

namespace {

using S = TurnState;
using E = TurnEvent;
using A = TurnAction;

constexpr TurnFacts kFresh = {false, false, true};      // the person's first turn
constexpr TurnFacts kOneTurn = {false, true, true};     // one turn of theirs this game
constexpr TurnFacts kTwoTurns = {true, true, true};     // more
constexpr TurnFacts kSelfPlay = {false, false, false};  // the computer on both sides

struct Row {
  S state;
  E event;
  TurnFacts facts;
  S to;
  A action;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << nameOf(row.state) << " + " << nameOf(row.event) << " (earlier turn "
             << row.facts.earlierTurn << ", last turn " << row.facts.lastTurn << ", person plays "
             << row.facts.personPlays << ")";
}

// clang-format off
constexpr Row kRows[] = {
    // The menu and its prompts: every key is the game's.
    {S::kOutsideTurns, E::kOtherKey, kFresh, S::kOutsideTurns, A::kPassKey},
    {S::kOutsideTurns, E::kTakeBackKey, kTwoTurns, S::kOutsideTurns, A::kPassKey},
    {S::kOutsideTurns, E::kHintKey, kFresh, S::kOutsideTurns, A::kPassKey},
    {S::kOutsideTurns, E::kQuitKey, kFresh, S::kOutsideTurns, A::kPassKey},

    // The person's turn: u takes back an exchange when there is one, h asks for a hint, every
    // other key is the game's.
    {S::kPersonsTurn, E::kTakeBackKey, kTwoTurns, S::kLeavingTurn, A::kTakeBackExchange},
    {S::kPersonsTurn, E::kTakeBackKey, kOneTurn, S::kPersonsTurn, A::kNothing},
    {S::kPersonsTurn, E::kHintKey, kFresh, S::kHintThinking, A::kStartHint},
    {S::kPersonsTurn, E::kEnterKey, kFresh, S::kPersonsTurn, A::kPassKey},
    {S::kPersonsTurn, E::kSaveKey, kFresh, S::kPersonsTurn, A::kPassKey},
    {S::kPersonsTurn, E::kQuitKey, kFresh, S::kPersonsTurn, A::kPassKey},
    {S::kPersonsTurn, E::kNewGameKey, kFresh, S::kPersonsTurn, A::kPassKey},
    {S::kPersonsTurn, E::kSwapSidesKey, kFresh, S::kPersonsTurn, A::kPassKey},
    {S::kPersonsTurn, E::kOtherKey, kFresh, S::kPersonsTurn, A::kPassKey},

    // The hint's search: s and q act at once, h again is nothing, Enter plays the hint once the
    // cursor is there, u takes back, any other key ends the hint and is the game's.
    {S::kHintThinking, E::kSearchDone, kFresh, S::kHintWalking, A::kAim},
    {S::kHintThinking, E::kSaveKey, kFresh, S::kHintThinking, A::kPassKey},
    {S::kHintThinking, E::kQuitKey, kFresh, S::kHintThinking, A::kPassKey},
    {S::kHintThinking, E::kHintKey, kFresh, S::kHintThinking, A::kNothing},
    {S::kHintThinking, E::kEnterKey, kFresh, S::kHintThinkingToPlay, A::kNothing},
    {S::kHintThinking, E::kTakeBackKey, kTwoTurns, S::kLeavingTurn, A::kTakeBackExchange},
    {S::kHintThinking, E::kTakeBackKey, kOneTurn, S::kPersonsTurn, A::kNothing},
    {S::kHintThinking, E::kOtherKey, kFresh, S::kPersonsTurn, A::kPassKey},
    {S::kHintThinking, E::kNewGameKey, kFresh, S::kPersonsTurn, A::kPassKey},
    {S::kHintThinkingToPlay, E::kSearchDone, kFresh, S::kHintWalkingToPlay, A::kAim},
    {S::kHintThinkingToPlay, E::kEnterKey, kFresh, S::kHintThinkingToPlay, A::kNothing},
    {S::kHintThinkingToPlay, E::kSaveKey, kFresh, S::kHintThinkingToPlay, A::kPassKey},
    {S::kHintThinkingToPlay, E::kOtherKey, kFresh, S::kPersonsTurn, A::kPassKey},

    // The hint's walk: a step at each pause, the hint shown once there; with Enter, played.
    {S::kHintWalking, E::kPauseOver, kFresh, S::kHintWalking, A::kPressArrow},
    {S::kHintWalking, E::kOnCell, kFresh, S::kPersonsTurn, A::kNothing},
    {S::kHintWalking, E::kEnterKey, kFresh, S::kHintWalkingToPlay, A::kNothing},
    {S::kHintWalking, E::kHintKey, kFresh, S::kHintWalking, A::kNothing},
    {S::kHintWalking, E::kSaveKey, kFresh, S::kHintWalking, A::kPassKey},
    {S::kHintWalking, E::kQuitKey, kFresh, S::kHintWalking, A::kPassKey},
    {S::kHintWalking, E::kTakeBackKey, kTwoTurns, S::kLeavingTurn, A::kTakeBackExchange},
    {S::kHintWalking, E::kOtherKey, kFresh, S::kPersonsTurn, A::kPassKey},
    {S::kHintWalkingToPlay, E::kPauseOver, kFresh, S::kHintWalkingToPlay, A::kPressArrow},
    {S::kHintWalkingToPlay, E::kOnCell, kFresh, S::kPersonsTurn, A::kPlayHint},
    {S::kHintWalkingToPlay, E::kEnterKey, kFresh, S::kHintWalkingToPlay, A::kNothing},
    {S::kHintWalkingToPlay, E::kQuitKey, kFresh, S::kHintWalkingToPlay, A::kPassKey},
    {S::kHintWalkingToPlay, E::kOtherKey, kFresh, S::kPersonsTurn, A::kPassKey},

    // The computer's turn: s and q act at once, u takes back the person's last stone, every
    // other key is dropped.
    {S::kComputerThinking, E::kSearchDone, kOneTurn, S::kComputerWalking, A::kAim},
    {S::kComputerThinking, E::kSaveKey, kOneTurn, S::kComputerThinking, A::kPassKey},
    {S::kComputerThinking, E::kQuitKey, kOneTurn, S::kComputerThinking, A::kPassKey},
    {S::kComputerThinking, E::kTakeBackKey, kOneTurn, S::kLeavingTurn, A::kTakeBackStone},
    {S::kComputerThinking, E::kTakeBackKey, kFresh, S::kComputerThinking, A::kNothing},
    {S::kComputerThinking, E::kTakeBackKey, kSelfPlay, S::kComputerThinking, A::kNothing},
    {S::kComputerThinking, E::kHintKey, kOneTurn, S::kComputerThinking, A::kNothing},
    {S::kComputerThinking, E::kEnterKey, kOneTurn, S::kComputerThinking, A::kNothing},
    {S::kComputerThinking, E::kOtherKey, kOneTurn, S::kComputerThinking, A::kNothing},
    {S::kComputerWalking, E::kPauseOver, kOneTurn, S::kComputerWalking, A::kPressArrow},
    {S::kComputerWalking, E::kOnCell, kOneTurn, S::kComputerResting, A::kNothing},
    {S::kComputerWalking, E::kSaveKey, kOneTurn, S::kComputerWalking, A::kPassKey},
    {S::kComputerWalking, E::kTakeBackKey, kOneTurn, S::kLeavingTurn, A::kTakeBackStone},
    {S::kComputerWalking, E::kEnterKey, kOneTurn, S::kComputerWalking, A::kNothing},
    {S::kComputerWalking, E::kNewGameKey, kOneTurn, S::kComputerWalking, A::kNothing},
    {S::kComputerResting, E::kPauseOver, kOneTurn, S::kComputerResting, A::kPressEnter},
    {S::kComputerResting, E::kQuitKey, kOneTurn, S::kComputerResting, A::kPassKey},
    {S::kComputerResting, E::kTakeBackKey, kOneTurn, S::kLeavingTurn, A::kTakeBackStone},
    {S::kComputerResting, E::kOtherKey, kOneTurn, S::kComputerResting, A::kNothing},

    // Leaving a turn for a move taken back: the game returns without reading a key.
    {S::kLeavingTurn, E::kOtherKey, kOneTurn, S::kLeavingTurn, A::kPassKey},

    // The end of a game: another, the same sides or swapped; u back into play; q to end; no
    // other key does anything, nor u without a turn of the person's, nor x in self-play.
    {S::kGameOver, E::kNewGameKey, kOneTurn, S::kLeavingGame, A::kNewGame},
    {S::kGameOver, E::kSwapSidesKey, kOneTurn, S::kLeavingGame, A::kNewGameSwapped},
    {S::kGameOver, E::kTakeBackKey, kOneTurn, S::kLeavingGame, A::kTakeBackEnding},
    {S::kGameOver, E::kQuitKey, kOneTurn, S::kLeavingGame, A::kEndProgram},
    {S::kGameOver, E::kTakeBackKey, kFresh, S::kGameOver, A::kNothing},
    {S::kGameOver, E::kNewGameKey, kSelfPlay, S::kLeavingGame, A::kNewGame},
    {S::kGameOver, E::kSwapSidesKey, kSelfPlay, S::kGameOver, A::kNothing},
    {S::kGameOver, E::kTakeBackKey, kSelfPlay, S::kGameOver, A::kNothing},
    {S::kGameOver, E::kEnterKey, kOneTurn, S::kGameOver, A::kNothing},
    {S::kGameOver, E::kSaveKey, kOneTurn, S::kGameOver, A::kNothing},
    {S::kGameOver, E::kHintKey, kOneTurn, S::kGameOver, A::kNothing},
    {S::kGameOver, E::kOtherKey, kOneTurn, S::kGameOver, A::kNothing},
    {S::kLeavingGame, E::kOtherKey, kOneTurn, S::kLeavingGame, A::kPassKey},

    // The walk's events where no walk is under way change nothing.
    {S::kPersonsTurn, E::kSearchDone, kFresh, S::kPersonsTurn, A::kNothing},
    {S::kHintThinking, E::kPauseOver, kFresh, S::kHintThinking, A::kNothing},
    {S::kHintWalking, E::kSearchDone, kFresh, S::kHintWalking, A::kNothing},
    {S::kComputerThinking, E::kOnCell, kOneTurn, S::kComputerThinking, A::kNothing},
    {S::kComputerResting, E::kSearchDone, kOneTurn, S::kComputerResting, A::kNothing},
    {S::kGameOver, E::kPauseOver, kOneTurn, S::kGameOver, A::kNothing},
};
// clang-format on

TEST(TurnMachine, EachStateAnswersEachEventAsTheTableSays) {
  for (const Row& row : kRows) {
    const Transition transition = next(row.state, row.event, row.facts);
    EXPECT_EQ(transition.to, row.to) << row;
    EXPECT_EQ(transition.action, row.action) << row;
  }
}

constexpr S kAllStates[] = {
    S::kOutsideTurns,       S::kPersonsTurn,       S::kHintThinking,     S::kHintWalking,
    S::kHintThinkingToPlay, S::kHintWalkingToPlay, S::kComputerThinking, S::kComputerWalking,
    S::kComputerResting,    S::kLeavingTurn,       S::kGameOver,         S::kLeavingGame,
};

// What the game reads its next key in decides the state, whatever the back end was doing: a walk
// cut short by a stone, a prompt, a new game or a move taken back.
TEST(TurnMachine, TheGamesOwnEventsLeadToTheirStateFromEveryState) {
  for (const S state : kAllStates) {
    SCOPED_TRACE(nameOf(state));
    EXPECT_EQ(next(state, E::kMenu, kOneTurn).to, S::kOutsideTurns);
    EXPECT_EQ(next(state, E::kComputersTurn, kOneTurn).to, S::kComputerThinking);
    EXPECT_EQ(next(state, E::kComputersTurn, kOneTurn).action, A::kStartSearch);
    EXPECT_EQ(next(state, E::kGameEnded, kOneTurn).to, S::kGameOver);
    EXPECT_EQ(next(state, E::kGameEnded, kOneTurn).action, A::kCountEnding);
    EXPECT_EQ(next(state, E::kResumed, kOneTurn).to, S::kPersonsTurn);
    EXPECT_EQ(next(state, E::kResumed, kOneTurn).action, A::kNothing);
    EXPECT_EQ(next(state, E::kPersonsTurn, kOneTurn).to, S::kPersonsTurn);
    // Right after the menu the turn is a loaded game's (or a new one's), whose last stone the
    // record may tell.
    EXPECT_EQ(next(state, E::kPersonsTurn, kOneTurn).action,
              state == S::kOutsideTurns ? A::kNoteLoadedTurn : A::kNoteTurn);
  }
}

// The line below the board names a key only where it does something of the solo program's own.
TEST(TurnMachine, KeysActWhereTheyAreTheSoloPrograms) {
  struct Case {
    S state;
    E key;
    TurnFacts facts;
    bool acts;
  };
  for (const Case& c : {
           Case{S::kOutsideTurns, E::kHintKey, kTwoTurns, false},
           Case{S::kPersonsTurn, E::kHintKey, kFresh, true},
           Case{S::kPersonsTurn, E::kTakeBackKey, kOneTurn, false},
           Case{S::kPersonsTurn, E::kTakeBackKey, kTwoTurns, true},
           Case{S::kPersonsTurn, E::kQuitKey, kTwoTurns, false},
           Case{S::kHintWalking, E::kHintKey, kTwoTurns, false},
           Case{S::kComputerWalking, E::kHintKey, kOneTurn, false},
           Case{S::kComputerWalking, E::kTakeBackKey, kOneTurn, true},
           Case{S::kComputerWalking, E::kTakeBackKey, kSelfPlay, false},
           Case{S::kGameOver, E::kQuitKey, kSelfPlay, true},
           Case{S::kGameOver, E::kSwapSidesKey, kSelfPlay, false},
       }) {
    EXPECT_EQ(keyActs(c.state, c.key, c.facts), c.acts) << nameOf(c.state) << " " << nameOf(c.key);
  }
}

}  // namespace
}  // namespace quelmora::solo
