// The host's duel as a table: for every state and every event, the state it leads to. A cell
// written here and nowhere else is the design; the transitions table must match it whole, so that
// a transition added, lost or sent elsewhere fails here.
#include "host_duel_state.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace quelmora::duel {
namespace {

using S = DuelState;
using E = DuelEvent;

constexpr S kStates[] = {S::kWaiting,    S::kHostChooses, S::kHostChoosesAlone,
                         S::kPlaying,    S::kFriendAway,  S::kGameOver,
                         S::kFriendQuit, S::kHostQuit,    S::kHostClosed};
constexpr E kEvents[] = {E::kFriendJoins, E::kFriendGoes, E::kMenuShown,   E::kTurnShown,
                         E::kEndShown,    E::kHostQuits,  E::kFriendQuits, E::kProgramEnds};

// The moves; every pair not here stays where it is.
const std::map<std::pair<S, E>, S>& expectedMoves() {
  static const std::map<std::pair<S, E>, S> moves = {
      // Waiting: the friend's first join starts the menu; the host may give up or be ended.
      {{S::kWaiting, E::kFriendJoins}, S::kHostChooses},
      {{S::kWaiting, E::kHostQuits}, S::kHostQuit},
      {{S::kWaiting, E::kProgramEnds}, S::kHostClosed},
      // The menu: the friend may come and go; a turn shown starts play. The game takes no q here
      // (its menu has no q), so neither quits.
      {{S::kHostChooses, E::kFriendGoes}, S::kHostChoosesAlone},
      {{S::kHostChooses, E::kTurnShown}, S::kPlaying},
      {{S::kHostChooses, E::kProgramEnds}, S::kHostClosed},
      {{S::kHostChoosesAlone, E::kFriendJoins}, S::kHostChooses},
      {{S::kHostChoosesAlone, E::kTurnShown}, S::kFriendAway},
      {{S::kHostChoosesAlone, E::kProgramEnds}, S::kHostClosed},
      // Play.
      {{S::kPlaying, E::kFriendGoes}, S::kFriendAway},
      {{S::kPlaying, E::kEndShown}, S::kGameOver},
      {{S::kPlaying, E::kHostQuits}, S::kHostQuit},
      {{S::kPlaying, E::kFriendQuits}, S::kFriendQuit},
      {{S::kPlaying, E::kProgramEnds}, S::kHostClosed},
      // The friend away: back, or the host ends it alone (a win with the host's own stone too).
      {{S::kFriendAway, E::kFriendJoins}, S::kPlaying},
      {{S::kFriendAway, E::kEndShown}, S::kGameOver},
      {{S::kFriendAway, E::kHostQuits}, S::kHostQuit},
      {{S::kFriendAway, E::kProgramEnds}, S::kHostClosed},
  };
  return moves;
}

TEST(HostDuelState, EveryStateAndEventLeadsWhereTheDesignSays) {
  for (const S state : kStates) {
    for (const E event : kEvents) {
      const auto found = expectedMoves().find({state, event});
      const S expected = found == expectedMoves().end() ? state : found->second;
      EXPECT_EQ(nextState(state, event), expected)
          << stateName(state) << " + " << eventName(event) << " gave "
          << stateName(nextState(state, event)) << ", not " << stateName(expected);
    }
  }
}

TEST(HostDuelState, TheTableHasOneTransitionForEachMoveAndNoOther) {
  std::set<std::pair<S, E>> seen;
  for (std::size_t i = 0; i < kDuelTransitionCount; ++i) {
    const DuelTransition& transition = kDuelTransitions[i];
    EXPECT_TRUE(seen.insert({transition.from, transition.event}).second)
        << "twice: " << stateName(transition.from) << " + " << eventName(transition.event);
    EXPECT_NE(transition.from, transition.to) << stateName(transition.from);
  }
  EXPECT_EQ(seen.size(), expectedMoves().size());
}

// The ends hold: nothing moves a duel that has ended, and only they count as ended.
TEST(HostDuelState, EndedStatesAreFinal) {
  for (const S state : kStates) {
    bool moves = false;
    for (const E event : kEvents) moves = moves || nextState(state, event) != state;
    EXPECT_EQ(duelEnded(state), !moves) << stateName(state);
  }
}

TEST(HostDuelState, TheFriendIsPresentOnlyWhereTheyCanBeTold) {
  const std::set<S> present = {S::kHostChooses, S::kPlaying};
  for (const S state : kStates) {
    EXPECT_EQ(friendPresent(state), present.count(state) == 1) << stateName(state);
  }
}

}  // namespace
}  // namespace quelmora::duel
