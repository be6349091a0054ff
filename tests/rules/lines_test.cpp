// Lines of three: which line is reported when a place completes several, the order the game walks
// a line's cells in, and, over every set of places, the same lines and the same reported line as
// the tests' referee finds.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game_rules.h"
#include "lines_of_three.h"
#include "save_record.h"

namespace quelmora::testing {
namespace {

using rules::LineKind;

// The places of `cells` (3 x 3, indexed [row][column]) that hold `player`.
rules::PlaceSet placesOf(const int (&cells)[3][3], int player) {
  rules::PlaceSet places = rules::kNoPlaces;
  for (int index = 0; index < 9; ++index) {
    if (cells[index / 3][index % 3] == player) places |= rules::setOf(rules::Cell{index});
  }
  return places;
}

// The 3 x 3 array whose places in `places` hold 1, the others 0.
void fill(rules::PlaceSet places, int (&cells)[3][3]) {
  for (int index = 0; index < 9; ++index) {
    cells[index / 3][index % 3] = rules::holds(places, rules::Cell{index}) ? 1 : 0;
  }
}

struct LineRuleCase {
  const char* name;
  const char* cells;  // the 3 x 3 array in reading order
  int side;
  Cell pos;
  LineKind line;  // what the check reports
};

void PrintTo(const LineRuleCase& c, std::ostream* out) {
  *out << c.name;
}

class LineRuleTest : public ::testing::TestWithParam<LineRuleCase> {};

TEST_P(LineRuleTest, ReportsTheFirstLineOfTheSide) {
  const LineRuleCase& c = GetParam();
  const SaveRecord grid = SaveRecord{}.stones(0, 0, c.cells);
  const rules::Cell pos = rules::Cell::at(c.pos.row, c.pos.column);
  EXPECT_EQ(rules::firstLine(placesOf(grid.board[0][0], c.side), pos), c.line);
}

// clang-format off
const LineRuleCase kLineRuleCases[] = {
    // name                              cells         side  pos     line
    // The order: the column, the row, the main diagonal, the anti-diagonal.
    {"ColumnBeforeEverything",           "ooo oo. o.o", 1,   {0, 0}, LineKind::kColumn},
    {"RowBeforeTheDiagonals",            "ooo .o. o.o", 1,   {0, 0}, LineKind::kRow},
    {"RowBeforeTheAntiDiagonal",         "..o ooo o..", 1,   {1, 1}, LineKind::kRow},
    {"MainBeforeAntiDiagonal",           "o.o .o. o.o", 1,   {1, 1}, LineKind::kMainDiagonal},
    {"AntiDiagonalLast",                 "o.o .o. o..", 1,   {1, 1}, LineKind::kAntiDiagonal},
    // Both diagonals are tested from any cell, also one on neither.
    {"MainDiagonalFromACellOffIt",       "o.. .o. ..o", 1,   {0, 1}, LineKind::kMainDiagonal},
    {"AntiDiagonalFromACellOffIt",       "..x .x. x..", 2,   {1, 0}, LineKind::kAntiDiagonal},
    {"AntiDiagonalFromTheOtherCorner",   "..x .x. x..", 2,   {2, 2}, LineKind::kAntiDiagonal},
    // Only the lines through the cell: another row or column is none.
    {"AnotherRow",                       "ooo ... ...", 1,   {1, 0}, LineKind::kNone},
    {"AnotherColumn",                    "..o ..o ..o", 1,   {1, 1}, LineKind::kNone},
    // Only the side's own cells count: the other player's line is none.
    {"OtherPlayersRowThroughTheCell",    "xxx oo. ...", 1,   {0, 2}, LineKind::kNone},
    {"OtherPlayersColumnThroughTheCell", "o.x o.x ..x", 1,   {2, 2}, LineKind::kNone},
    {"OtherPlayersDiagonal",             "x.. ox. o.x", 1,   {2, 1}, LineKind::kNone},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Lines, LineRuleTest, ::testing::ValuesIn(kLineRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct WalkCase {
  LineKind kind;
  Cell through;
  std::vector<Cell> cells;  // in the order the game walks them
};

// The three cells of each line, from the first the game recolours to the last.
TEST(LineWalk, GoesFromTheFirstCellByItsStep) {
  const WalkCase cases[] = {
      {LineKind::kColumn, {1, 2}, {{0, 2}, {1, 2}, {2, 2}}},
      {LineKind::kColumn, {2, 0}, {{0, 0}, {1, 0}, {2, 0}}},
      {LineKind::kRow, {2, 1}, {{2, 0}, {2, 1}, {2, 2}}},
      {LineKind::kRow, {0, 0}, {{0, 0}, {0, 1}, {0, 2}}},
      {LineKind::kMainDiagonal, {0, 1}, {{0, 0}, {1, 1}, {2, 2}}},
      {LineKind::kAntiDiagonal, {2, 2}, {{0, 2}, {1, 1}, {2, 0}}},
  };
  for (const WalkCase& c : cases) {
    const auto line = rules::lineOf(c.kind, rules::Cell::at(c.through.row, c.through.column));
    std::vector<Cell> walked;
    for (int step = 0; step < 3; ++step)
      walked.push_back({line.at(step).row(), line.at(step).column()});
    EXPECT_EQ(walked, c.cells) << "line " << static_cast<int>(c.kind);
  }
}

// Over every set of places, a whole line wherever the referee sees one.
TEST(LinesOverEverySet, HaveALineWhereTheRefereeDoes) {
  for (int set = 0; set < 512; ++set) {
    int cells[3][3];
    fill(static_cast<rules::PlaceSet>(set), cells);
    EXPECT_EQ(rules::hasLine(static_cast<rules::PlaceSet>(set)), hasLine(cells, 1)) << set;
  }
}

// Over every set of places and every place in it on every line the set completes, as after the
// stone that won a grid: the line reported is the referee's, walked in the same order.
TEST(LinesOverEverySet, ReportTheLineTheRefereeRecolours) {
  int compared = 0;
  for (int set = 0; set < 512; ++set) {
    int cells[3][3];
    fill(static_cast<rules::PlaceSet>(set), cells);
    for (int index = 0; index < 9; ++index) {
      const rules::Cell stone{index};
      if (!rules::holds(static_cast<rules::PlaceSet>(set), stone)) continue;
      bool onEveryLine = true;
      for (const Line& line : allLines()) {
        bool complete = true;
        bool through = false;
        for (const Cell& cell : line) {
          complete = complete && cells[cell.row][cell.column] == 1;
          through = through || (cell.row == stone.row() && cell.column == stone.column());
        }
        onEveryLine = onEveryLine && (!complete || through);
      }
      if (!onEveryLine) continue;
      const std::optional<Line> expected = winningLine(cells, 1, {stone.row(), stone.column()});
      const LineKind kind = rules::firstLine(static_cast<rules::PlaceSet>(set), stone);
      ASSERT_EQ(kind != LineKind::kNone, expected.has_value()) << set << " at " << index;
      if (!expected) continue;
      const auto line = rules::lineOf(kind, stone);
      for (int step = 0; step < 3; ++step) {
        EXPECT_EQ((Cell{line.at(step).row(), line.at(step).column()}), (*expected)[step])
            << set << " at " << index;
      }
      ++compared;
    }
  }
  EXPECT_GT(compared, 500);
}

}  // namespace
}  // namespace quelmora::testing
