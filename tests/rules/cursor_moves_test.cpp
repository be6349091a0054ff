// Where an arrow takes the cursor: a table of the moves inside a grid and across grids, then every
// set of open grids, every cursor place, both kinds of turn and every arrow against the tests'
// referee; and the grids free choice reaches, over every set of open grids, against the places the
// referee's keys reach.
#include "cursor_moves.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "free_choice.h"
#include "position.h"
#include "record_position.h"
#include "referee.h"
#include "referee_moves.h"

namespace quelmora::testing {
namespace {

using rules::Arrow;

constexpr int kExtended = 224;
constexpr int kArrowCodes[] = {72, 75, 77, 80};  // in the order of rules::kArrows

// Open grids from nine marks in reading order, blanks skipped: '.' open, anything else finished.
rules::PlaceSet openGrids(const char* marks) {
  rules::PlaceSet open = rules::kNoPlaces;
  int grid = 0;
  for (const char* c = marks; *c != '\0'; ++c) {
    if (*c == ' ') continue;
    if (*c == '.') open |= rules::setOf(rules::Grid{grid});
    ++grid;
  }
  return open;
}

// A cursor from (grid row, grid column, row, column).
rules::Cursor cursorAt(const CellPlace& place) {
  return {rules::Grid::at(place.gridRow, place.gridColumn),
          rules::Cell::at(place.row, place.column)};
}

struct MoveCase {
  const char* name;
  const char* grids;  // '.' open, anything else finished
  rules::Turn turn;
  CellPlace from;
  Arrow arrow;
  CellPlace to;
};

void PrintTo(const MoveCase& c, std::ostream* out) {
  *out << c.name;
}

class CursorMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(CursorMoveTest, LandsWhereTheRulesSay) {
  const MoveCase& c = GetParam();
  rules::Position position;
  position.turn = c.turn;
  position.cursor = cursorAt(c.from);
  for (int grid = 0; grid < 9; ++grid) {
    if (!rules::holds(openGrids(c.grids), rules::Grid{grid})) {
      position.grids[static_cast<std::size_t>(grid)] = rules::GridState::kFull;
    }
  }
  EXPECT_EQ(placeOf(rules::cursorAfter(position, c.arrow)), placeOf(cursorAt(c.to)));
}

constexpr rules::Turn kFree = rules::Turn::kFree;
constexpr rules::Turn kBound = rules::Turn::kBound;

// clang-format off
const MoveCase kMoveCases[] = {
    // name                          grids          turn    from          arrow          to
    {"InsideTheGrid",                "... ... ...", kBound, {1, 1, 1, 1}, Arrow::kUp,    {1, 1, 0, 1}},
    {"InsideTheGridFree",            "... ... ...", kFree,  {1, 1, 1, 1}, Arrow::kLeft,  {1, 1, 1, 0}},
    {"BoundStaysAtTheEdge",          "... ... ...", kBound, {1, 1, 1, 2}, Arrow::kRight, {1, 1, 1, 2}},
    {"BoundStaysAtTheTop",           "... ... ...", kBound, {1, 1, 0, 0}, Arrow::kUp,    {1, 1, 0, 0}},
    {"TopOfTheBigBoard",             "... ... ...", kFree,  {0, 2, 0, 1}, Arrow::kUp,    {0, 2, 0, 1}},
    {"BottomOfTheBigBoard",          "... ... ...", kFree,  {2, 0, 2, 1}, Arrow::kDown,  {2, 0, 2, 1}},
    {"LeftOfTheBigBoard",            "... ... ...", kFree,  {1, 0, 2, 0}, Arrow::kLeft,  {1, 0, 2, 0}},
    {"RightOfTheBigBoard",           "... ... ...", kFree,  {0, 2, 1, 2}, Arrow::kRight, {0, 2, 1, 2}},
    // Across: onto the near edge, in the same cell row or column.
    {"RightIntoTheNextGrid",         "... ... ...", kFree,  {0, 0, 1, 2}, Arrow::kRight, {0, 1, 1, 0}},
    {"LeftIntoTheNextGrid",          "... ... ...", kFree,  {2, 2, 0, 0}, Arrow::kLeft,  {2, 1, 0, 2}},
    {"UpIntoTheNextGrid",            "... ... ...", kFree,  {2, 1, 0, 1}, Arrow::kUp,    {1, 1, 2, 1}},
    {"DownIntoTheNextGrid",          "... ... ...", kFree,  {0, 2, 2, 0}, Arrow::kDown,  {1, 2, 0, 0}},
    // Over one finished grid, never over an open one, never over two.
    {"RightOverAFinishedGrid",       ".1. ... ...", kFree,  {0, 0, 1, 2}, Arrow::kRight, {0, 2, 1, 0}},
    {"RightStopsAtTheOpenGrid",      "... ... ...", kFree,  {0, 0, 1, 2}, Arrow::kRight, {0, 1, 1, 0}},
    {"RightWhenBothAreFinished",     ".13 ... ...", kFree,  {0, 0, 1, 2}, Arrow::kRight, {0, 0, 1, 2}},
    {"RightFromTheMiddleToFinished", "... ... ..2", kFree,  {2, 1, 0, 2}, Arrow::kRight, {2, 1, 0, 2}},
    {"LeftOverAFinishedGrid",        "... .3. ...", kFree,  {1, 2, 2, 0}, Arrow::kLeft,  {1, 0, 2, 2}},
    {"LeftFromTheMiddleToFinished",  "... 1.. ...", kFree,  {1, 1, 0, 0}, Arrow::kLeft,  {1, 1, 0, 0}},
    {"UpOverAFinishedGrid",          "... .2. ...", kFree,  {2, 1, 0, 0}, Arrow::kUp,    {0, 1, 2, 0}},
    {"UpFromTheMiddleToFinished",    ".2. ... ...", kFree,  {1, 1, 0, 2}, Arrow::kUp,    {1, 1, 0, 2}},
    {"DownOverAFinishedGrid",        "... 3.. ...", kFree,  {0, 0, 2, 1}, Arrow::kDown,  {2, 0, 0, 1}},
    {"DownWhenBothAreFinished",      "... 3.. 1..", kFree,  {0, 0, 2, 1}, Arrow::kDown,  {0, 0, 2, 1}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Moves, CursorMoveTest, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every set of open grids, both kinds of turn, every cursor place and every arrow.
TEST(CursorMovesEverywhere, AgreeWithTheReferee) {
  int crossings = 0;
  for (int set = 0; set < 512; ++set) {
    const auto open = static_cast<rules::PlaceSet>(set);
    for (const bool bound : {false, true}) {
      const rules::Turn turn = bound ? rules::Turn::kBound : rules::Turn::kFree;
      for (int place = 0; place < 81; ++place) {
        const rules::Cursor from = {rules::Grid{place / 9}, rules::Cell{place % 9}};
        for (std::size_t arrow = 0; arrow < 4; ++arrow) {
          Referee referee(SaveRecord{}.openOnly(open).turn(1, bound).cursor(
              place / 27, place / 9 % 3, place % 9 / 3, place % 3));
          referee.press(kExtended);
          referee.press(kArrowCodes[arrow]);
          const rules::Cursor to = rules::cursorAfter(from, rules::kArrows[arrow], turn, open);
          ASSERT_EQ(placeOf(to), referee.record().cursorPlace())
              << "open " << set << (bound ? " bound" : " free") << ", from " << place << ", arrow "
              << arrow;
          crossings += to.grid != from.grid ? 1 : 0;
        }
      }
    }
  }
  EXPECT_GT(crossings, 10000);
}

// Every set of open grids: free choice reaches the grids the referee's keys take the cursor to
// from where such a turn starts.
TEST(FreeReachEverywhere, IsWhereTheRefereesKeysGo) {
  int outOfReach = 0;
  for (int set = 1; set < 512; ++set) {
    const auto open = static_cast<rules::PlaceSet>(set);
    const rules::Grid first = *rules::firstOpen(open);
    const SaveRecord start = SaveRecord{}.openOnly(open).cursor(first.row(), first.column(), 1, 1);
    rules::PlaceSet reached = rules::kNoPlaces;
    for (const auto& entry : movesByKeys(start))
      reached |= rules::setOf(rules::Grid{entry.first / 9});
    ASSERT_EQ(rules::freeReach(open), reached) << "open " << set;
    outOfReach += reached != open ? 1 : 0;
  }
  EXPECT_EQ(rules::freeReach(rules::kNoPlaces), rules::kNoPlaces);
  EXPECT_GT(outOfReach, 0);
}

}  // namespace
}  // namespace quelmora::testing
