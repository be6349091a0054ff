// Matches between two players on the game's rules: the seats alternate from game to game, and the
// first player's results and time per move are counted.
#pragma once

#include <cstdint>
#include <string>

#include "reference_players.h"

namespace quelmora::bench {

// Milliseconds per move: processor time of the thread that chose, and time on the clock.
struct MoveTimes {
  int moves = 0;
  double cpuTotal = 0;
  double cpuMax = 0;
  double wallTotal = 0;
  double wallMax = 0;

  void add(double cpu, double wall);
  void add(const MoveTimes& other);
  double cpuMean() const { return moves > 0 ? cpuTotal / moves : 0; }
  double wallMean() const { return moves > 0 ? wallTotal / moves : 0; }
};

struct MatchResult {
  std::string subject;
  std::string opponent;
  int wins = 0;  // the subject's
  int draws = 0;
  int losses = 0;
  MoveTimes subjectTimes;

  int games() const { return wins + draws + losses; }
  // A win counts 1, a draw ½, per game.
  double score() const;
};

// Plays `games` games, the subject moving first in the even ones. Game i seeds both players from
// `seed` and i, so that a match can be played again move for move.
MatchResult playMatch(Player& subject, Player& opponent, int games, std::uint64_t seed);

}  // namespace quelmora::bench
