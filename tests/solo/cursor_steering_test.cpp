// The computer's cursor steering against the tests' referee: where it expects every arrow to take
// the cursor, over every set of open grids, both kinds of turn and every cursor place; that what it
// sees the cursor do outweighs what it expects; and that its ways lead to every cell the referee's
// keys reach, by as few keys.
#include "cursor_steering.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "referee.h"
#include "referee_moves.h"

namespace quelmora::testing {
namespace {

using solo::Arrow;
using solo::CursorSteering;

constexpr int kExtended = 224;
constexpr int kArrowCodes[] = {72, 75, 77, 80};  // in the order of rules::kArrows

TEST(CursorSteering, ExpectsWhatTheRefereeDoesForEveryArrowEverywhere) {
  for (int set = 0; set < 512; ++set) {
    const auto open = static_cast<rules::PlaceSet>(set);
    for (const bool bound : {false, true}) {
      CursorSteering steering;
      steering.newTurn(open, !bound);
      for (int place = 0; place < 81; ++place) {
        for (std::size_t arrow = 0; arrow < 4; ++arrow) {
          Referee referee(SaveRecord{}.openOnly(open).turn(1, bound).cursor(
              place / 27, place / 9 % 3, place % 9 / 3, place % 3));
          referee.press(kExtended);
          referee.press(kArrowCodes[arrow]);
          ASSERT_EQ(steering.expected(place, rules::kArrows[arrow]), referee.record().cursorPlace())
              << "open " << set << (bound ? " bound" : " free") << ", from " << place << ", arrow "
              << arrow;
        }
      }
    }
  }
}

TEST(CursorSteering, WhatItSawOutweighsTheRuleUntilTheNextTurn) {
  CursorSteering steering;
  steering.newTurn(rules::kEveryPlace, true);
  EXPECT_EQ(steering.expected(40, Arrow::kRight), 41);
  steering.saw(40, Arrow::kRight, 40);
  EXPECT_EQ(steering.expected(40, Arrow::kRight), 40);
  EXPECT_EQ(steering.expected(40, Arrow::kLeft), 39);
  std::array<bool, 81> goal{};
  goal[41] = true;
  EXPECT_NE(steering.towards(40, goal), Arrow::kRight);
  steering.newTurn(rules::kEveryPlace, true);
  EXPECT_EQ(steering.expected(40, Arrow::kRight), 41);
}

// From the start of turns in random games, following the steering's first keys on the referee
// reaches each cell the referee's keys reach, with no more keys than they take.
TEST(CursorSteering, LeadsToEveryCellTheKeysReach) {
  std::mt19937 random(28);
  int walks = 0;
  for (int game = 0; game < 20; ++game) {
    Referee referee;
    while (referee.end() == Referee::End::kNone) {
      const SaveRecord turn = referee.record();
      rules::PlaceSet open = rules::kNoPlaces;
      for (int grid = 0; grid < 9; ++grid) {
        if (turn.winside[grid / 3][grid % 3] == 0) open |= rules::setOf(rules::Grid{grid});
      }
      CursorSteering steering;
      steering.newTurn(open, turn.limit == 0);
      const std::map<int, std::vector<int>> moves = movesByKeys(turn);
      for (const auto& [goalPlace, keys] : moves) {
        std::array<bool, 81> goal{};
        goal[static_cast<std::size_t>(goalPlace)] = true;
        Referee walker(turn);
        std::size_t pressed = 0;
        while (walker.record().cursorPlace() != goalPlace) {
          const std::optional<Arrow> arrow = steering.towards(walker.record().cursorPlace(), goal);
          ASSERT_TRUE(arrow) << "no way to " << goalPlace << " from" << walker.record();
          walker.press(kExtended);
          walker.press(kArrowCodes[static_cast<std::size_t>(*arrow)]);
          pressed += 2;
          ASSERT_LE(pressed, keys.size()) << "a longer way to " << goalPlace << " from" << turn;
        }
        ++walks;
      }
      auto pick = moves.begin();
      std::advance(pick, std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random));
      for (int code : pick->second) referee.press(code);
      referee.press(13);
    }
  }
  EXPECT_GT(walks, 1000);
}

}  // namespace
}  // namespace quelmora::testing
