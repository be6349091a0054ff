// Matches between two players on the game's rules: the seats alternate from game to game, and the
// first player's results, time per move and both players' speed are counted.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "reference_players.h"

namespace quelmora::bench {

// Milliseconds per move: processor time of the thread that chose, and time on the clock; and the
// iterations the moves took, for the speed of a search.
struct MoveTimes {
  std::vector<double> cpu;
  double wallTotal = 0;
  double wallMax = 0;
  std::int64_t iterations = 0;

  void add(double cpuMs, double wallMs, std::int64_t moveIterations);
  void add(const MoveTimes& other);
  int moves() const { return static_cast<int>(cpu.size()); }
  double cpuMean() const;
  // The time below which `fraction` of the moves took (1 for the slowest).
  double cpuQuantile(double fraction) const;
  double cpuMax() const { return cpuQuantile(1); }
  double wallMean() const { return moves() > 0 ? wallTotal / moves() : 0; }
  // Iterations per second of processor time, over every move that searched.
  double iterationsPerCpuSecond() const;
};

struct MatchResult {
  std::string subject;
  std::string opponent;
  int wins = 0;  // the subject's
  int draws = 0;
  int losses = 0;
  MoveTimes subjectTimes;
  MoveTimes opponentTimes;

  int games() const { return wins + draws + losses; }
  // A win counts 1, a draw ½, per game.
  double score() const;
  // Half the width of the score's 95 % interval, from the spread of the games' results.
  double scoreMargin() const;
};

// Plays `games` games, the subject moving first in the even ones. Game i seeds both players from
// `seed` and i, so that a match can be played again move for move.
// The subject's CPU milliseconds for each move go to `times`, one a line, when it is given.
MatchResult playMatch(Player& subject, Player& opponent, int games, std::uint64_t seed,
                      std::FILE* times = nullptr);

}  // namespace quelmora::bench
