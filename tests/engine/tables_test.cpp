// The engine's tables over every 9-bit mask, against the rules room they are made from and against
// the tests' own rules: the lines, the cells that complete one, and the grids free choice reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "free_choice.h"
#include "game_rules.h"
#include "line_tables.h"
#include "lines_of_three.h"
#include "referee_moves.h"

namespace quelmora::testing {
namespace {

using engine::Mask;

// The 3 x 3 array whose places in `mask` hold 1, the others 0.
void fill(Mask mask, int (&cells)[3][3]) {
  for (int index = 0; index < 9; ++index) cells[index / 3][index % 3] = (mask >> index) & 1;
}

TEST(EngineTables, TheLinesAreTheRulesLines) {
  std::vector<Mask> engineLines(engine::kLines.begin(), engine::kLines.end());
  std::vector<Mask> ruleLines(rules::kAllLines.begin(), rules::kAllLines.end());
  std::vector<Mask> testLines;
  for (const Line& line : allLines()) {
    Mask mask = 0;
    for (const Cell& cell : line)
      mask = static_cast<Mask>(mask | engine::bit(3 * cell.row + cell.column));
    testLines.push_back(mask);
  }
  std::sort(engineLines.begin(), engineLines.end());
  std::sort(ruleLines.begin(), ruleLines.end());
  std::sort(testLines.begin(), testLines.end());
  EXPECT_EQ(engineLines, ruleLines);
  EXPECT_EQ(engineLines, testLines);
}

TEST(EngineTables, LinesAndTheirCompletingCellsOverEveryMask) {
  for (int value = 0; value < 512; ++value) {
    const auto mask = static_cast<Mask>(value);
    int cells[3][3];
    fill(mask, cells);
    EXPECT_EQ(engine::hasLine(mask), rules::hasLine(mask)) << value;
    EXPECT_EQ(engine::hasLine(mask), hasLine(cells, 1)) << value;
    // A cell completes a line of the mask when adding it makes a line through it.
    Mask completing = 0;
    for (int index = 0; index < 9; ++index) {
      if (mask & engine::bit(index)) continue;
      int with[3][3];
      fill(static_cast<Mask>(mask | engine::bit(index)), with);
      const std::optional<Line> line = winningLine(with, 1, {index / 3, index % 3});
      if (line) completing = static_cast<Mask>(completing | engine::bit(index));
    }
    EXPECT_EQ(engine::completingCells(mask), completing) << value;
  }
}

TEST(EngineTables, FreeReachOverEveryMask) {
  EXPECT_EQ(engine::freeReach(0), 0);
  for (int value = 1; value < 512; ++value) {
    const auto open = static_cast<Mask>(value);
    Mask reached = 0;
    // A turn in free choice starts on the centre cell of the first open grid.
    const int first = engine::lowestIndex(open);
    const SaveRecord turnStart = SaveRecord{}.openOnly(open).cursor(first / 3, first % 3, 1, 1);
    for (const auto& entry : movesByKeys(turnStart)) {
      reached = static_cast<Mask>(reached | engine::bit(entry.first / 9));
    }
    EXPECT_EQ(engine::freeReach(open), rules::freeReach(open)) << value;
    EXPECT_EQ(engine::freeReach(open), reached) << value;
  }
}

}  // namespace
}  // namespace quelmora::testing
