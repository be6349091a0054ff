// The match loop: one game after another, each move timed.
#include "match.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <numeric>

namespace quelmora::bench {
namespace {

// Plays two players against each other, times each choice, and reduces the samples to means,
// quantiles and a score with its margin. For each game playMatch seeds both players, then reads
// the thread's processor clock and the wall clock around choose, files the differences under
// whoever moved, and plays the move on the board they share.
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

void MoveTimes::add(double cpuMs, double wallMs, std::int64_t moveIterations) {
  cpu.push_back(cpuMs);
  wallTotal += wallMs;
  wallMax = std::max(wallMax, wallMs);
  iterations += moveIterations;
}

// Joins the samples themselves, so a mean or quantile taken afterwards weighs each move equally,
// however many each side brought.
void MoveTimes::add(const MoveTimes& other) {
  cpu.insert(cpu.end(), other.cpu.begin(), other.cpu.end());
  wallTotal += other.wallTotal;
  wallMax = std::max(wallMax, other.wallMax);
  iterations += other.iterations;
}

double MoveTimes::cpuMean() const {
  return cpu.empty() ? 0 : std::accumulate(cpu.begin(), cpu.end(), 0.0) / moves();
}

// Takes the nearest rank from a sorted copy, leaving cpu in playing order. For 150 moves and 0.99,
// the rank is ceil(148.5) = 149, so index 148.
double MoveTimes::cpuQuantile(double fraction) const {
  if (cpu.empty()) return 0;
  std::vector<double> sorted = cpu;
  std::sort(sorted.begin(), sorted.end());
  const auto at = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(moves())));
  return sorted[std::min(sorted.size() - 1, at > 0 ? at - 1 : 0)];
}

double MoveTimes::iterationsPerCpuSecond() const {
  const double total = std::accumulate(cpu.begin(), cpu.end(), 0.0);
  return total > 0 ? static_cast<double>(iterations) * 1e3 / total : 0;
}

double MatchResult::score() const {
  return games() > 0 ? (wins + 0.5 * draws) / games() : 0;
}

// Uses the sample variance of the results 1, 0.5 and 0, which needs two games. One win and one
// loss give squares 0.5, and 1.96 * sqrt(0.5 / 1 / 2) = 0.98.
double MatchResult::scoreMargin() const {
  const int n = games();
  if (n < 2) return 0;
  const double mean = score();
  const double squares =
      wins * (1 - mean) * (1 - mean) + draws * (0.5 - mean) * (0.5 - mean) + losses * mean * mean;
  return 1.96 * std::sqrt(squares / (n - 1) / n);
}

MatchResult playMatch(Player& subject, Player& opponent, int games, std::uint64_t seed,
                      std::FILE* times) {
  MatchResult result;
  result.subject = subject.name();
  result.opponent = opponent.name();
  for (int game = 0; game < games; ++game) {
    // Doubling gives the subject an even seed and the opponent the odd one after it, so they
    // differ within a game: seed 1, game 0 yields 2000006 and 2000007.
    const std::uint64_t gameSeed = seed * 1000003u + static_cast<std::uint64_t>(game);
    subject.newGame(gameSeed * 2);
    opponent.newGame(gameSeed * 2 + 1);
    const int subjectPlays = game % 2 == 0 ? 1 : 2;
    engine::Board board;
    while (!board.over()) {
      const bool subjectMoves = board.toMove() == subjectPlays;
      Player& mover = subjectMoves ? subject : opponent;
      const double cpuBefore = threadCpuMilliseconds();
      const double wallBefore = wallMilliseconds();
      const engine::Move move = mover.choose(board);
      const double cpu = threadCpuMilliseconds() - cpuBefore;
      (subjectMoves ? result.subjectTimes : result.opponentTimes)
          .add(cpu, wallMilliseconds() - wallBefore, mover.lastIterations());
      if (subjectMoves && times != nullptr) std::fprintf(times, "%.3f\n", cpu);
      board.play(move);
    }
    // Draws must be taken out first: the next test compares two booleans, and a subject playing
    // second wins when both are false.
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
