// The engine's rules against the tests' own. In positions from random play the engine lists
// exactly the moves the referee lets a player make with the keys, free choice among them; after
// each move it holds the same grids won and full, the same player to move, the same binding and
// the same ending; and a board built from a position's stones agrees with the one played there.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>

#include "board.h"
#include "game_rules.h"
#include "record_board.h"
#include "referee.h"
#include "referee_moves.h"

namespace quelmora::testing {
namespace {

constexpr int kPositions = 10000;

std::set<int> engineMoves(const engine::Board& board) {
  engine::MoveList list;
  board.legalMoves(list);
  return std::set<int>(list.begin(), list.end());
}

std::set<int> oracleMoves(const SaveRecord& record) {
  std::set<int> moves;
  for (const auto& entry : movesByKeys(record)) moves.insert(entry.first);
  return moves;
}

// How the engine's board differs from the referee's game, or "" when it does not.
std::string mismatch(const Referee& referee, const engine::Board& board) {
  std::ostringstream out;
  switch (referee.end()) {
    case Referee::End::kWon:
      if (board.outcome() != (referee.lastMover() == 1 ? engine::Outcome::kPlayer1Won
                                                       : engine::Outcome::kPlayer2Won)) {
        out << "the referee has player " << referee.lastMover() << " win; the engine does not";
      }
      return out.str();
    case Referee::End::kDrawn:
      if (board.outcome() != engine::Outcome::kDrawn) out << "a draw the engine does not see";
      return out.str();
    case Referee::End::kQuit:
    case Referee::End::kNone:
      break;
  }
  if (board.over()) return "the engine ends a game that goes on";
  const SaveRecord& record = referee.record();
  if (board.toMove() != record.side) out << "player to move " << board.toMove() << "; ";
  const int bound = record.limit == 1 ? 3 * record.gridRow + record.gridColumn : -1;
  if (board.boundGrid() != bound) out << "bound to grid " << board.boundGrid() << "; ";
  for (int grid = 0; grid < 9; ++grid) {
    const engine::Mask at = engine::bit(grid);
    const int engineOutcome = (board.wonGrids(1) & at)   ? 1
                              : (board.wonGrids(2) & at) ? 2
                              : (board.fullGrids() & at) ? 3
                                                         : 0;
    if (engineOutcome != record.winside[grid / 3][grid % 3]) {
      out << "grid " << grid << " is " << engineOutcome << "; ";
    }
  }
  return out.str();
}

TEST(EngineRules, MovesAndOutcomesAgreeWithTheRefereeInRandomPlay) {
  std::mt19937 random(18);
  int positions = 0;
  int freeChoices = 0;
  int freeChoicesWithGridsOutOfReach = 0;
  while (positions < kPositions) {
    Referee referee;
    engine::Board board;
    while (referee.end() == Referee::End::kNone) {
      const SaveRecord record = referee.record();
      ASSERT_EQ(unreachable(record), "") << record;
      const std::map<int, std::vector<int>> oracle = movesByKeys(record);
      ASSERT_EQ(engineMoves(board), oracleMoves(record)) << record;
      const engine::Board rebuilt = boardOf(record);
      ASSERT_EQ(mismatch(referee, rebuilt), "") << "built from the stones of" << record;
      ASSERT_EQ(engineMoves(rebuilt), oracleMoves(record)) << record;
      ++positions;
      if (record.limit == 0) {
        ++freeChoices;
        if (board.playableGrids() != board.openGrids()) ++freeChoicesWithGridsOutOfReach;
      }

      auto pick = oracle.begin();
      std::advance(pick, std::uniform_int_distribution<std::size_t>(0, oracle.size() - 1)(random));
      for (int code : pick->second) referee.press(code);
      referee.press(13);
      board.play(static_cast<engine::Move>(pick->first));
      ASSERT_EQ(mismatch(referee, board), "") << "after move " << pick->first << " from" << record;
    }
  }
  // The sample must hold the free-choice rule's hard cases: open grids the cursor cannot reach.
  EXPECT_GT(freeChoices, 100);
  EXPECT_GT(freeChoicesWithGridsOutOfReach, 0);
}

// Grids (0, 0), (1, 1) and (2, 2) are open; no row or column links them, so a free cursor that
// starts in the first of them stays there.
TEST(EngineRules, FreeChoiceKeepsToTheGridsLinkedByRowsAndColumns) {
  SaveRecord record;
  record.grids(". 1 2  3 . 1  2 3 .").turn(1, false).cursor(0, 0, 1, 1).balanced();
  ASSERT_EQ(unreachable(record), "") << record;
  const engine::Board board = boardOf(record);
  EXPECT_EQ(board.playableGrids(), engine::bit(0));
  EXPECT_EQ(engineMoves(board), oracleMoves(record));
}

}  // namespace
}  // namespace quelmora::testing
