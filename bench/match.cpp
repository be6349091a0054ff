// The match loop: one game after another, each move timed.
#include "match.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace quelmora::bench {
namespace {

double threadCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double wallMilliseconds() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void MoveTimes::add(double cpu, double wall) {
  ++moves;
  cpuTotal += cpu;
  cpuMax = std::max(cpuMax, cpu);
  wallTotal += wall;
  wallMax = std::max(wallMax, wall);
}

void MoveTimes::add(const MoveTimes& other) {
  moves += other.moves;
  cpuTotal += other.cpuTotal;
  cpuMax = std::max(cpuMax, other.cpuMax);
  wallTotal += other.wallTotal;
  wallMax = std::max(wallMax, other.wallMax);
}

double MatchResult::score() const {
  return games() > 0 ? (wins + 0.5 * draws) / games() : 0;
}

MatchResult playMatch(Player& subject, Player& opponent, int games, std::uint64_t seed) {
  MatchResult result;
  result.subject = subject.name();
  result.opponent = opponent.name();
  for (int game = 0; game < games; ++game) {
    const std::uint64_t gameSeed = seed * 1000003u + static_cast<std::uint64_t>(game);
    subject.newGame(gameSeed * 2);
    opponent.newGame(gameSeed * 2 + 1);
    const int subjectPlays = game % 2 == 0 ? 1 : 2;
    engine::Board board;
    while (!board.over()) {
      const bool subjectMoves = board.toMove() == subjectPlays;
      const double cpuBefore = threadCpuMilliseconds();
      const double wallBefore = wallMilliseconds();
      const engine::Move move = (subjectMoves ? subject : opponent).choose(board);
      if (subjectMoves) {
        result.subjectTimes.add(threadCpuMilliseconds() - cpuBefore,
                                wallMilliseconds() - wallBefore);
      }
      board.play(move);
    }
    if (board.outcome() == engine::Outcome::kDrawn) {
      ++result.draws;
    } else if ((board.outcome() == engine::Outcome::kPlayer1Won) == (subjectPlays == 1)) {
      ++result.wins;
    } else {
      ++result.losses;
    }
  }
  return result;
}

}  // namespace quelmora::bench
