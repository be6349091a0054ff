// The host's duel: its transitions, in one table.
#include "host_duel_state.h"

#include <iterator>

namespace quelmora::duel {

using S = DuelState;
using E = DuelEvent;

// Each pair of state and event has at most one row, so the order of rows doesn't matter. The two
// states without the friend remember where the duel stood: a friend who returns from
// kHostChoosesAlone finds kHostChooses, one who returns from kFriendAway finds kPlaying. If the
// host starts a turn alone, kTurnShown moves the first to the second.
const DuelTransition kDuelTransitions[] = {
    {S::kWaiting, E::kFriendJoins, S::kHostChooses},
    {S::kWaiting, E::kHostQuits, S::kHostQuit},
    {S::kWaiting, E::kProgramEnds, S::kHostClosed},

    {S::kHostChooses, E::kFriendGoes, S::kHostChoosesAlone},
    {S::kHostChooses, E::kTurnShown, S::kPlaying},
    {S::kHostChooses, E::kProgramEnds, S::kHostClosed},

    {S::kHostChoosesAlone, E::kFriendJoins, S::kHostChooses},
    {S::kHostChoosesAlone, E::kTurnShown, S::kFriendAway},
    {S::kHostChoosesAlone, E::kProgramEnds, S::kHostClosed},

    {S::kPlaying, E::kFriendGoes, S::kFriendAway},
    {S::kPlaying, E::kEndShown, S::kGameOver},
    {S::kPlaying, E::kHostQuits, S::kHostQuit},
    {S::kPlaying, E::kFriendQuits, S::kFriendQuit},
    {S::kPlaying, E::kProgramEnds, S::kHostClosed},

    // The host may play alone up to the friend's turn, and win with that stone.
    {S::kFriendAway, E::kFriendJoins, S::kPlaying},
    {S::kFriendAway, E::kEndShown, S::kGameOver},
    {S::kFriendAway, E::kHostQuits, S::kHostQuit},
    {S::kFriendAway, E::kProgramEnds, S::kHostClosed},

    // kGameOver, kFriendQuit, kHostQuit and kHostClosed are where the duel ends: the friend has
    // been told, and nothing moves them.
};
// Taken from the array, so a new row needs no change here.
const std::size_t kDuelTransitionCount = std::size(kDuelTransitions);

// An event without a row for the state changes nothing. So kTurnShown may be reported on every
// turn: it moves kHostChooses to kPlaying and then leaves kPlaying as it is. kMenuShown has no row
// at all.
DuelState nextState(DuelState state, DuelEvent event) {
  for (const DuelTransition& transition : kDuelTransitions) {
    if (transition.from == state && transition.event == event) return transition.to;
  }
  return state;
}

// False in the ended states too, whoever was connected when the duel ended.
bool friendPresent(DuelState state) {
  return state == S::kHostChooses || state == S::kPlaying;
}

// These must stay the states that no row starts from; a new final state has to be added here as
// well.
bool duelEnded(DuelState state) {
  return state == S::kGameOver || state == S::kFriendQuit || state == S::kHostQuit ||
         state == S::kHostClosed;
}

const char* stateName(DuelState state) {
  switch (state) {
    case S::kWaiting:
      return "waiting";
    case S::kHostChooses:
      return "host chooses";
    case S::kHostChoosesAlone:
      return "host chooses alone";
    case S::kPlaying:
      return "playing";
    case S::kFriendAway:
      return "friend away";
    case S::kGameOver:
      return "game over";
    case S::kFriendQuit:
      return "friend quit";
    case S::kHostQuit:
      return "host quit";
    case S::kHostClosed:
      return "host closed";
  }
  // Reached only by a value that is none of the enumerators, since every case above returns.
  return "?";
}

const char* eventName(DuelEvent event) {
  switch (event) {
    case E::kFriendJoins:
      return "friend joins";
    case E::kFriendGoes:
      return "friend goes";
    case E::kMenuShown:
      return "menu shown";
    case E::kTurnShown:
      return "turn shown";
    case E::kEndShown:
      return "end shown";
    case E::kHostQuits:
      return "host quits";
    case E::kFriendQuits:
      return "friend quits";
    case E::kProgramEnds:
      return "program ends";
  }
  return "?";
}

}  // namespace quelmora::duel
