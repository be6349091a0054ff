// Where the host's duel stands, as one named state, and what moves it: the friend coming and
// going, the game's screens (the menu, a turn, its end), a q that reaches the game, the program
// ended by a signal. Every transition is in one table (host_duel_state.cpp); the host's back end
// feeds it and acts on the state it enters (what to tell the friend, which lines to show).
#pragma once

#include <cstddef>

namespace quelmora::duel {

enum class DuelState {
  kWaiting,           // before the friend first joins: the waiting screen
  kHostChooses,       // the start menu, the friend here: the host's keys alone
  kHostChoosesAlone,  // the start menu, the friend gone
  kPlaying,           // a turn, the friend here
  kFriendAway,        // a turn, the friend gone: the game waits for them
  kGameOver,          // the game has ended in a win or a draw: its last screen
  kFriendQuit,        // the friend's q ended the game
  kHostQuit,          // the host's q ended the game, or stopped the waiting
  kHostClosed,        // the program was ended otherwise (a signal, its terminal gone)
};

enum class DuelEvent {
  kFriendJoins,
  kFriendGoes,   // the friend's connection ended: dropped, or their program said goodbye
  kMenuShown,    // the game shows its start menu
  kTurnShown,    // the game shows a turn and waits for its keys
  kEndShown,     // the game shows its end and waits for the last key
  kHostQuits,    // the host's q reached the game (or the waiting screen)
  kFriendQuits,  // the friend's q reached the game
  kProgramEnds,  // a signal or a terminal gone ends the program
};

struct DuelTransition {
  DuelState from;
  DuelEvent event;
  DuelState to;
};

// Every transition; an event that has none in its state leaves the state as it is.
extern const DuelTransition kDuelTransitions[];
extern const std::size_t kDuelTransitionCount;

// The state `event` leads to from `state`.
DuelState nextState(DuelState state, DuelEvent event);

// Whether the friend is connected in `state`, as far as the state says.
bool friendPresent(DuelState state);
// Whether the game is over in `state`: no key of the friend's reaches it any more.
bool duelEnded(DuelState state);

const char* stateName(DuelState state);
const char* eventName(DuelEvent event);

}  // namespace quelmora::duel
