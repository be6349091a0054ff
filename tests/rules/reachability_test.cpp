// Whether a position is one play reaches: a table of positions, each kept or broken in one respect;
// every turn of random games; and records from those games with one value changed, judged as the
// tests' own rules judge them.
#include "reachability.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "game_rules.h"
#include "record_position.h"
#include "referee.h"
#include "referee_moves.h"

namespace quelmora::testing {
namespace {

constexpr int kLeftColumn[3][2] = {{0, 0}, {1, 0}, {2, 0}};

struct ReachCase {
  const char* name;
  SaveRecord record;
  bool reachable;
};

void PrintTo(const ReachCase& c, std::ostream* out) {
  *out << c.name;
}

class ReachabilityTest : public ::testing::TestWithParam<ReachCase> {};

TEST_P(ReachabilityTest, JudgesThePosition) {
  const ReachCase& c = GetParam();
  ASSERT_EQ(unreachable(c.record).empty(), c.reachable) << unreachable(c.record);
  EXPECT_EQ(rules::reachable(positionOf(c.record)), c.reachable) << c.record;
}

std::vector<ReachCase> reachCases() {
  const auto changed = [](void (*change)(SaveRecord&)) {
    SaveRecord record = underWay();
    change(record);
    return record;
  };
  return {
      {"NewGame", SaveRecord{}, true},
      {"UnderWay", underWay(), true},
      {"NewGameBound", SaveRecord{}.turn(1, true), false},
      {"PlayerTwoFirst", SaveRecord{}.turn(2, false), false},
      {"CountAboveTheStones", changed([](SaveRecord& r) { ++r.stateNum[1][1]; }), false},
      {"WonWithoutALine", changed([](SaveRecord& r) { r.winside[0][0] = 1; }), false},
      {"FullWithoutNineStones", changed([](SaveRecord& r) { r.winside[0][0] = 3; }), false},
      {"NineStonesLeftOpen", changed([](SaveRecord& r) { r.winside[2][0] = 0; }), false},
      {"MarkInAnOpenGrid", changed([](SaveRecord& r) { r.blockColor[1][1][0][0] = 1; }), false},
      {"FourthMark", changed([](SaveRecord& r) { r.blockColor[0][1][2][2] = 1; }), false},
      {"MarksOffTheReportedLine", changed([](SaveRecord& r) {
         r.stones(0, 1, "ooo xx. ..x").won(0, 1, 0, kTopRow).won(0, 1, 1, kMiddleRow);
       }),
       false},
      // The corner completed the column and the row: the column is the line reported, and the
      // row a line of the grid the stone completed too.
      {"ColumnMarkedWhereTheColumnCame", changed([](SaveRecord& r) {
         r.stones(2, 2, "ooo o.. o..").won(2, 2, 1, kLeftColumn).stones(2, 1, "xx. x.x .x.");
       }),
       true},
      {"RowMarkedWhereTheColumnCame", changed([](SaveRecord& r) {
         r.stones(2, 2, "ooo o.. o..").won(2, 2, 1, kTopRow).stones(2, 1, "xx. x.x .x.");
       }),
       false},
      {"WrongPlayerToMove", changed([](SaveRecord& r) { r.side = 1; }), false},
      {"CursorInAFinishedGrid", changed([](SaveRecord& r) { r.cursor(0, 1, 1, 1); }), false},
      {"BoundWhereNoStoneSentTheTurn", changed([](SaveRecord& r) { r.cursor(2, 2, 1, 1); }), false},
      {"BigBoardWon", SaveRecord{}.grids("111 ... ...").turn(2, true).cursor(1, 1, 1, 1).balanced(),
       false},
      {"FreeChoiceNoFinishedGridGave",
       SaveRecord{}.stones(1, 1, "o.. ... ...").turn(2, false).cursor(0, 0, 1, 1), false},
      {"FreeChoiceInTheFirstOpenGrid",
       SaveRecord{}.grids(".12 3.1 213").turn(1, false).cursor(0, 0, 1, 1).balanced(), true},
      // Open grids (0, 0) and (1, 1) share no row or column: no turn gets from one to the other.
      {"FreeChoiceWhereNoTurnReaches",
       SaveRecord{}
           .grids(".12 3.1 213")
           .turn(1, false)
           .cursor(0, 0, 1, 1)
           .balanced()
           .cursor(1, 1, 1, 1),
       false},
      {"FreeChoiceAcrossAFinishedGrid",
       SaveRecord{}
           .grids(".3. 2.1 213")
           .turn(1, false)
           .cursor(0, 0, 1, 1)
           .balanced()
           .cursor(0, 2, 0, 0),
       true},
  };
}

INSTANTIATE_TEST_SUITE_P(Positions, ReachabilityTest, ::testing::ValuesIn(reachCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The record at the start of every turn of `games` random games.
std::vector<SaveRecord> turnsOfRandomGames(int games, std::mt19937& random) {
  std::vector<SaveRecord> turns;
  for (int game = 0; game < games; ++game) {
    Referee referee;
    while (referee.end() == Referee::End::kNone) {
      turns.push_back(referee.record());
      const std::map<int, std::vector<int>> moves = movesByKeys(referee.record());
      auto pick = moves.begin();
      std::advance(pick, std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random));
      for (int code : pick->second) referee.press(code);
      referee.press(13);
    }
  }
  return turns;
}

// One value of `record` changed to another within its range, and the cursor sometimes moved.
SaveRecord changedOnce(SaveRecord record, std::mt19937& random) {
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  int* const cells = &record.board[0][0][0][0];
  int* const marks = &record.blockColor[0][0][0][0];
  switch (pick(0, 6)) {
    case 0:
      cells[pick(0, 80)] = pick(0, 2);
      break;
    case 1:
      marks[pick(0, 80)] = pick(0, 2);
      break;
    case 2:
      (&record.winside[0][0])[pick(0, 8)] = pick(0, 3);
      break;
    case 3:
      (&record.stateNum[0][0])[pick(0, 8)] = pick(0, 9);
      break;
    case 4:
      record.side = 3 - record.side;
      break;
    case 5:
      record.limit = 1 - record.limit;
      break;
    default:
      record.cursor(pick(0, 2), pick(0, 2), pick(0, 2), pick(0, 2));
      break;
  }
  return record;
}

TEST(RandomGames, EveryTurnIsReachable) {
  std::mt19937 random(28);
  for (const SaveRecord& turn : turnsOfRandomGames(100, random)) {
    ASSERT_TRUE(rules::reachable(positionOf(turn))) << turn;
  }
}

// Each change judged as the tests' own rules judge it, whether it leaves the record reachable or
// not.
TEST(RandomGames, ChangedRecordsAreJudgedAsTheTestsRulesJudgeThem) {
  std::mt19937 random(29);
  int kept = 0;
  int broken = 0;
  for (const SaveRecord& turn : turnsOfRandomGames(100, random)) {
    for (int change = 0; change < 20; ++change) {
      const SaveRecord record = changedOnce(turn, random);
      const std::string why = unreachable(record);
      ASSERT_EQ(rules::reachable(positionOf(record)), why.empty()) << why << record;
      (why.empty() ? kept : broken) += 1;
    }
  }
  EXPECT_GT(kept, 1000);
  EXPECT_GT(broken, 10000);
}

}  // namespace
}  // namespace quelmora::testing
