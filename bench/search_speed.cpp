// Positions from the opening to the late middle game, from games of the win-block player against
// itself; each searched once by the engine and once by plain UCT.
#include "search_speed.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "reference_players.h"

namespace quelmora::bench {
namespace {

constexpr int kPlies[] = {0, 10, 20, 30, 40};
constexpr int kGames = 8;

double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The positions at `ply` moves into the games, those whose game goes on with more than one move.
std::vector<engine::Board> positionsAt(int ply) {
  std::vector<engine::Board> positions;
  std::unique_ptr<Player> player = winBlockPlayer();
  for (int game = 0; game < (ply == 0 ? 1 : kGames); ++game) {
    player->newGame(static_cast<std::uint64_t>(game) + 1);
    engine::Board board;
    for (int i = 0; i < ply && !board.over(); ++i) board.play(player->choose(board));
    engine::MoveList moves;
    board.legalMoves(moves);
    if (moves.count > 1) positions.push_back(board);
  }
  return positions;
}

struct Speed {
  double seconds = 0;
  std::int64_t iterations = 0;
  double perSecond() const { return seconds > 0 ? static_cast<double>(iterations) / seconds : 0; }
};

}  // namespace

void printSpeed(const engine::SearchSettings& settings) {
  // Both by iterations, the same number: a level's budget of work would end the engine's searches
  // at other counts.
  engine::SearchSettings searching = settings;
  searching.randomMoveChance = 0;
  searching.work = 0;
  std::unique_ptr<Player> reference = plainUctPlayer("uct", settings.iterations, 1.0);
  reference->newGame(1);
  std::printf("| ply | positions | engine it/cpu-s | plain UCT it/cpu-s | engine / UCT |\n");
  std::printf("|---|---|---|---|---|\n");
  Speed engineAll;
  Speed referenceAll;
  for (int ply : kPlies) {
    Speed engineSpeed;
    Speed referenceSpeed;
    const std::vector<engine::Board> positions = positionsAt(ply);
    for (const engine::Board& board : positions) {
      engine::Search search(searching, 1);
      double before = threadCpuSeconds();
      search.choose(board);
      engineSpeed.seconds += threadCpuSeconds() - before;
      engineSpeed.iterations += search.iterationsDone();
      before = threadCpuSeconds();
      reference->choose(board);
      referenceSpeed.seconds += threadCpuSeconds() - before;
      referenceSpeed.iterations += reference->lastIterations();
    }
    std::printf("| %d | %zu | %.0fk | %.0fk | %.2f |\n", ply, positions.size(),
                engineSpeed.perSecond() / 1e3, referenceSpeed.perSecond() / 1e3,
                engineSpeed.perSecond() / referenceSpeed.perSecond());
    std::fflush(stdout);
    engineAll.seconds += engineSpeed.seconds;
    engineAll.iterations += engineSpeed.iterations;
    referenceAll.seconds += referenceSpeed.seconds;
    referenceAll.iterations += referenceSpeed.iterations;
  }
  std::printf("| all | | %.0fk | %.0fk | %.2f |\n", engineAll.perSecond() / 1e3,
              referenceAll.perSecond() / 1e3, engineAll.perSecond() / referenceAll.perSecond());
}

}  // namespace quelmora::bench
