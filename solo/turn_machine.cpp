// The transitions, state by state.
#include "turn_machine.h"

namespace quelmora::solo {
namespace {

using S = TurnState;
using E = TurnEvent;
using A = TurnAction;

// What the game reads its next key in decides the state, whatever it was.
bool fromTheGame(E event) {
  return event == E::kMenu || event == E::kPersonsTurn || event == E::kComputersTurn ||
         event == E::kGameEnded || event == E::kResumed;
}

// Only kPersonsTurn looks at the old state; the other events lead to the same state from
// everywhere, which also ends a hint or a walk under way.
Transition onTheGame(S state, E event) {
  switch (event) {
    case E::kMenu:
      return {S::kOutsideTurns, A::kNothing};
    case E::kPersonsTurn:
      // Past the menu the game is a loaded one (or new, with no stone to mark).
      return {S::kPersonsTurn, state == S::kOutsideTurns ? A::kNoteLoadedTurn : A::kNoteTurn};
    case E::kComputersTurn:
      return {S::kComputerThinking, A::kStartSearch};
    case E::kGameEnded:
      return {S::kGameOver, A::kCountEnding};
    // The resumed turn was noted when it first began, so it is not noted again. An event added to
    // fromTheGame needs its own case, or it would be taken for this one.
    default:  // kResumed
      return {S::kPersonsTurn, A::kNothing};
  }
}

// onHint also calls this for keys it does not handle itself, so the kPersonsTurn returned here is
// what ends a hint.
Transition onPersonsTurn(E event, const TurnFacts& facts) {
  switch (event) {
    case E::kTakeBackKey:
      // Asks for earlierTurn and not lastTurn, since the turn under way counts as the last one.
      // With none before it, u is dropped and not passed on.
      if (facts.earlierTurn) return {S::kLeavingTurn, A::kTakeBackExchange};
      return {S::kPersonsTurn, A::kNothing};
    case E::kHintKey:
      return {S::kHintThinking, A::kStartHint};
    // These are not keys; without their own cases the default would answer them with kPassKey.
    case E::kSearchDone:
    case E::kPauseOver:
    case E::kOnCell:
      return {S::kPersonsTurn, A::kNothing};
    default:
      return {S::kPersonsTurn, A::kPassKey};
  }
}

// During a hint's search or walk: s and q reach the game, Enter is kept for when the cursor is
// there, and any other key ends the hint and counts as on the person's turn.
Transition onHint(S state, E event, const TurnFacts& facts) {
  // The four hint states are two yes-or-no facts: whether the search still runs, and whether Enter
  // has been pressed.
  const bool thinking = state == S::kHintThinking || state == S::kHintThinkingToPlay;
  const bool toPlay = state == S::kHintThinkingToPlay || state == S::kHintWalkingToPlay;
  switch (event) {
    case E::kSaveKey:
    case E::kQuitKey:
      return {state, A::kPassKey};
    case E::kHintKey:
      return {state, A::kNothing};
    case E::kEnterKey:
      return {thinking ? S::kHintThinkingToPlay : S::kHintWalkingToPlay, A::kNothing};
    case E::kSearchDone:
      // An event of the other phase falls through to the end and changes nothing, here a search
      // result during the walk.
      if (!thinking) break;
      return {toPlay ? S::kHintWalkingToPlay : S::kHintWalking, A::kAim};
    case E::kPauseOver:
      if (thinking) break;
      return {state, A::kPressArrow};
    case E::kOnCell:
      if (thinking) break;
      // Without an earlier Enter the cursor just stays on the hint, and a later Enter passes to
      // the game as on any turn of the person's.
      return {S::kPersonsTurn, toPlay ? A::kPlayHint : A::kNothing};
    default:
      return onPersonsTurn(event, facts);
  }
  return {state, A::kNothing};
}

// During the computer's turn: s and q reach the game, u takes back the person's last stone, and
// any other key is dropped.
Transition onComputersTurn(S state, E event, const TurnFacts& facts) {
  switch (event) {
    case E::kSaveKey:
    case E::kQuitKey:
      return {state, A::kPassKey};
    case E::kTakeBackKey:
      // lastTurn is enough here, as the person's last turn lies before the computer's. Without
      // one, u is dropped.
      if (facts.lastTurn) return {S::kLeavingTurn, A::kTakeBackStone};
      break;
    // The computer's move runs from thinking to walking with kAim, presses an arrow at each pause
    // until kOnCell, then rests for one more pause before Enter.
    case E::kSearchDone:
      if (state == S::kComputerThinking) return {S::kComputerWalking, A::kAim};
      break;
    case E::kOnCell:
      if (state == S::kComputerWalking) return {S::kComputerResting, A::kNothing};
      break;
    case E::kPauseOver:
      if (state == S::kComputerWalking) return {state, A::kPressArrow};
      // The state stays kComputerResting after Enter; the game's next event moves it on through
      // onTheGame.
      if (state == S::kComputerResting) return {state, A::kPressEnter};
      break;
    default:
      break;
  }
  return {state, A::kNothing};
}

// Every choice taken leads to kLeavingGame, where this function is no longer asked, so a second
// choice cannot follow the first. Keys that choose nothing are dropped.
Transition onGameOver(E event, const TurnFacts& facts) {
  switch (event) {
    case E::kTakeBackKey:
      if (facts.lastTurn) return {S::kLeavingGame, A::kTakeBackEnding};
      break;
    case E::kNewGameKey:
      return {S::kLeavingGame, A::kNewGame};
    case E::kSwapSidesKey:
      if (facts.personPlays) return {S::kLeavingGame, A::kNewGameSwapped};
      break;
    case E::kQuitKey:
      return {S::kLeavingGame, A::kEndProgram};
    default:
      break;
  }
  return {S::kGameOver, A::kNothing};
}

bool isKey(E event) {
  // Relies on the order of TurnEvent: kTakeBackKey is the first key and only keys follow it. An
  // event that is no key must be declared before it.
  return event >= E::kTakeBackKey;
}

}  // namespace

// Depends on its arguments alone. The game's own events are taken first, whatever the state, so
// the functions for single states handle only keys and the walk's events.
Transition next(TurnState state, TurnEvent event, const TurnFacts& facts) {
  if (fromTheGame(event)) return onTheGame(state, event);
  switch (state) {
    case S::kPersonsTurn:
      return onPersonsTurn(event, facts);
    case S::kHintThinking:
    case S::kHintWalking:
    case S::kHintThinkingToPlay:
    case S::kHintWalkingToPlay:
      return onHint(state, event, facts);
    case S::kComputerThinking:
    case S::kComputerWalking:
    case S::kComputerResting:
      return onComputersTurn(state, event, facts);
    case S::kGameOver:
      return onGameOver(event, facts);
    case S::kOutsideTurns:
    case S::kLeavingTurn:
    case S::kLeavingGame:
      break;
  }
  // Outside the turns, and while the game is leaving one, keys are the game's.
  return {state, isKey(event) ? A::kPassKey : A::kNothing};
}

// Asks next() for the action without carrying it out, so the answer cannot differ from what the
// key would do. Only the action counts: Enter in kHintThinking changes the state but gives
// kNothing, so the result is false.
bool keyActs(TurnState state, TurnEvent key, const TurnFacts& facts) {
  const TurnAction action = next(state, key, facts).action;
  return action != A::kNothing && action != A::kPassKey;
}

// kLeavingTurn counts as the person's even when u was pressed during the computer's turn.
// kOutsideTurns, kGameOver and kLeavingGame belong to neither side.
bool inPersonsTurn(TurnState state) {
  return state == S::kPersonsTurn || state == S::kHintThinking || state == S::kHintWalking ||
         state == S::kHintThinkingToPlay || state == S::kHintWalkingToPlay ||
         state == S::kLeavingTurn;
}

bool inComputersTurn(TurnState state) {
  return state == S::kComputerThinking || state == S::kComputerWalking ||
         state == S::kComputerResting;
}

// The state's number is the index, unchecked, so the names must stand in the order of the enum and
// grow with it; the same goes for the two tables below.
const char* nameOf(TurnState state) {
  constexpr const char* kNames[] = {
      "OutsideTurns",       "PersonsTurn",       "HintThinking",     "HintWalking",
      "HintThinkingToPlay", "HintWalkingToPlay", "ComputerThinking", "ComputerWalking",
      "ComputerResting",    "LeavingTurn",       "GameOver",         "LeavingGame",
  };
  return kNames[static_cast<int>(state)];
}

const char* nameOf(TurnEvent event) {
  constexpr const char* kNames[] = {
      "Menu",      "PersonsTurn", "ComputersTurn", "GameEnded", "Resumed", "SearchDone",
      "PauseOver", "OnCell",      "TakeBackKey",   "HintKey",   "SaveKey", "QuitKey",
      "EnterKey",  "NewGameKey",  "SwapSidesKey",  "OtherKey",
  };
  return kNames[static_cast<int>(event)];
}

const char* nameOf(TurnAction action) {
  constexpr const char* kNames[] = {
      "Nothing",          "PassKey",       "NoteTurn",       "NoteLoadedTurn", "StartSearch",
      "StartHint",        "Aim",           "PressArrow",     "PressEnter",     "PlayHint",
      "TakeBackExchange", "TakeBackStone", "TakeBackEnding", "CountEnding",    "NewGame",
      "NewGameSwapped",   "EndProgram",
  };
  return kNames[static_cast<int>(action)];
}

}  // namespace quelmora::solo
