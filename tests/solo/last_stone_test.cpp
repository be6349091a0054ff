// The last stone of a loaded record: a few positions as a table, and every position of random
// games played by the referee, where a stone said to be the last must be the one played last.
#include "last_stone.h"

#include <gtest/gtest.h>

#include <random>

#include "referee.h"
#include "referee_moves.h"
#include "solo_in_process.h"
#include "solo_positions.h"

namespace quelmora::testing {
namespace {

using solo::LastStone;
using Known = LastStone::Known;

TEST(LastStone, WhatTheRecordTells) {
  struct Case {
    const char* name;
    SaveRecord record;
    LastStone last;
  };
  const Case cases[] = {
      {"a new game", SaveRecord(), {Known::kNoStone, -1}},
      {"the first stone", SaveRecord().stones(1, 1, "... .o. ...").turn(2, true), {Known::kAt, 40}},
      // ○ in the centre, × sent to (0,0), ○ back in its centre: only the second ○ was sent there.
      {"one of two on the cell that binds",
       SaveRecord()
           .stones(1, 1, "x.. .o. ...")
           .stones(0, 0, "... .o. ...")
           .turn(2, true)
           .cursor(1, 1, 1, 1),
       {Known::kAt, 4}},
      // Then × to (2,2), ○ in its centre: the ○ of (0,0) and of (2,2) both fit.
      {"two that fit", lastStoneNotTold(), {Known::kUnknown, -1}},
      // Of the two ○ on the cells that bind × to (2,2), the one in the centre grid, which ×
      // has won, came before that grid was won.
      {"not in a grid the other won",
       SaveRecord()
           .grids("... .2. ...")
           .stones(0, 0, "... ... ..o")
           .turn(2, true)
           .cursor(2, 2, 1, 1)
           .balanced(),
       {Known::kAt, 8}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(solo::lastStoneOf(gameRecordOf(c.record)) == c.last) << c.name;
  }
}

TEST(LastStone, IsNeverAnotherThanTheOnePlayedLast) {
  std::mt19937 random(17);
  int positions = 0;
  int known = 0;
  for (int game = 0; game < 40; ++game) {
    Referee referee;
    while (referee.end() == Referee::End::kNone) {
      const SaveRecord turn = referee.record();
      const std::map<int, std::vector<int>> moves = movesByKeys(turn);
      auto move = moves.begin();
      std::advance(move, std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random));
      for (int code : move->second) referee.press(code);
      referee.press(13);
      if (referee.end() != Referee::End::kNone) break;
      const LastStone last = solo::lastStoneOf(gameRecordOf(referee.record()));
      ++positions;
      ASSERT_NE(last.known, Known::kNoStone);
      if (last.known == Known::kAt) {
        ++known;
        ASSERT_EQ(last.place, move->first) << referee.record();
      }
    }
  }
  // The first stones of a game always tell.
  EXPECT_GE(known, 40);
  RecordProperty("known", known);
  RecordProperty("positions", positions);
}

}  // namespace
}  // namespace quelmora::testing
