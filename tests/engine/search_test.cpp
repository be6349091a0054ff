// Moves the search must find at every level above the easiest: a move that wins the game, bound or
// in free choice; a move that wins a small grid when it is the only one that does not hand the
// opponent the game; a cell that blocks the opponent's line, or a grid to send the opponent to,
// when every other move loses at once. A playout takes a win on offer; a budget of work ends the
// search. And the same seed plays the same game.
#include "search.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board.h"
#include "level.h"
#include "playout.h"
#include "random.h"

namespace quelmora::engine {
namespace {

// Nine small grids in reading order, each nine cells in reading order ('o' player 1, 'x' player 2,
// '.' empty; blanks skipped).
Board position(const std::array<const char*, 9>& grids, int toMove, int boundGrid) {
  std::array<std::uint8_t, kCells> stones{};
  for (int grid = 0; grid < 9; ++grid) {
    int cell = 0;
    for (const char* c = grids[static_cast<std::size_t>(grid)]; *c != '\0'; ++c) {
      if (*c == ' ') continue;
      stones[static_cast<std::size_t>(9 * grid + cell++)] = *c == 'o' ? 1 : *c == 'x' ? 2 : 0;
    }
  }
  return Board::fromStones(stones, toMove, boundGrid);
}

constexpr const char* kEmpty = ".........";
constexpr const char* kWonByO = "ooo xx. ..x";
constexpr const char* kWonByX = "xxx oo. ..o";
// Player 2 completes its top row here with one stone.
constexpr const char* kXThreatens = "xx. o.. ...";

struct MustPlay {
  const char* what;
  std::array<const char*, 9> grids;
  int toMove;
  int boundGrid;
  std::set<int> moves;  // the moves that do
};

// Player 2 has won grids 0, 1, 3 and 4: winning any of 2, 5, 6, 7 and 8 wins the game. In the
// last three cases player 1 must not send player 2 where player 2 completes a line.
const MustPlay kMustPlay[] = {
    {"wins the game in the grid it is bound to",
     {kWonByO, kWonByO, "x.. oo. x..", kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty},
     1,
     2,
     {moveAt(2, 5)}},
    {"wins the game in free choice, in a grid reached through a row and a column",
     {kEmpty, kWonByX, kEmpty, kWonByO, kWonByO, "oo. x.. x..", kWonByX, "oxo oxo xox",
      "xox xox oxo"},
     1,
     -1,
     {moveAt(5, 2)}},
    {"wins a grid, the only move that does not send the opponent to a win",
     {kWonByX, kWonByX, "xxo xo. .o.", kWonByX, kWonByX, kXThreatens, "o.. ... ...", kEmpty,
      kXThreatens},
     1,
     2,
     {moveAt(2, 6)}},
    {"sends the opponent to the one grid where it cannot win",
     {kWonByX, kWonByX, kEmpty, kWonByX, kWonByX, kXThreatens, "o.. ... ...", "xox ox. .o.",
      kXThreatens},
     1,
     7,
     {moveAt(7, 6)}},
    {"blocks the opponent's line in the grid it sends the opponent back to",
     {kWonByX, kWonByX, "xx. o.. o..", kWonByX, kWonByX, kXThreatens, "o.. ... ...", kXThreatens,
      kXThreatens},
     1,
     2,
     {moveAt(2, 2)}},
};

TEST(Search, FindsTheMovesThatWinOrDoNotLose) {
  for (Level level : {Level::kNormal, Level::kHard, Level::kExpert}) {
    for (const MustPlay& row : kMustPlay) {
      Search search(settingsFor(level), 1);
      const Board board = position(row.grids, row.toMove, row.boundGrid);
      const int move = search.choose(board);
      EXPECT_TRUE(row.moves.count(move) == 1)
          << nameOf(level) << " " << row.what << ": played grid " << gridOf(move) << " cell "
          << cellOf(move);
    }
  }
}

// A playout from a position where the player to move can win the game ends with that win, whatever
// its random numbers: the policy always takes such a move.
TEST(Playout, EndsWithTheWinOnOffer) {
  for (std::size_t row = 0; row < 2; ++row) {
    const Board board =
        position(kMustPlay[row].grids, kMustPlay[row].toMove, kMustPlay[row].boundGrid);
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      Random random(seed);
      int moves = -1;
      EXPECT_EQ(playOut(board, random, &moves), Outcome::kPlayer1Won) << kMustPlay[row].what;
      EXPECT_EQ(moves, 0) << kMustPlay[row].what;
    }
  }
}

// A budget of work ends the search within one iteration of it, whatever the iterations allowed.
TEST(Search, StopsWhenItsWorkIsDone) {
  SearchSettings settings;
  settings.iterations = 1000000;
  for (const std::int64_t work : {20000, 300000}) {
    settings.work = work;
    Search search(settings, 3);
    search.choose(Board());
    EXPECT_GE(search.workDone(), work);
    EXPECT_LT(search.workDone(), work + Search::kMostWorkOfAnIteration);
    EXPECT_LT(search.iterationsDone(), settings.iterations);
  }
}

// Both sides of a whole game played by one search, as the computer plays itself.
std::vector<int> selfPlay(const SearchSettings& settings, std::uint64_t seed) {
  Search search(settings, seed);
  Board board;
  std::vector<int> moves;
  while (!board.over()) {
    const Move move = search.choose(board);
    moves.push_back(move);
    board.play(move);
  }
  return moves;
}

TEST(Search, TheSameSeedPlaysTheSameGame) {
  SearchSettings byWork = settingsFor(Level::kNormal);
  byWork.work = 40000;
  const std::pair<const char*, SearchSettings> kBudgets[] = {
      {"easy", settingsFor(Level::kEasy)},
      {"normal", settingsFor(Level::kNormal)},
      {"normal, budgeted by work", byWork},
  };
  for (const auto& [name, settings] : kBudgets) {
    const std::vector<int> game = selfPlay(settings, 5);
    EXPECT_EQ(selfPlay(settings, 5), game) << name;
    EXPECT_NE(selfPlay(settings, 6), game) << name;
  }
}

}  // namespace
}  // namespace quelmora::engine
