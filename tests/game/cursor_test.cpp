// The cursor: arrow keys move it inside its small grid; in free choice they carry it across into
// the nearest open grid of its big-board row or column, passing over one finished grid at most.
#include <gtest/gtest.h>

#include <vector>

#include "play_helpers.h"
#include "play_watcher.h"

namespace quelmora::testing {
namespace {

using namespace termconsole::keys;

constexpr bool kBound = true;
constexpr bool kFree = false;

struct CursorCase {
  const char* name;
  const char* grids;  // big board: '.' open, '1' '2' won, '3' full
  bool bound;
  int player;
  CellPlace start;
  std::vector<termconsole::KeyCodes> keys;
  CellPlace end;
};

void PrintTo(const CursorCase& c, std::ostream* out) {
  *out << c.name;
}

// The position the case starts from.
SaveRecord positionOf(const CursorCase& c) {
  return SaveRecord{}
      .grids(c.grids)
      .turn(c.player, c.bound)
      .cursor(c.start.gridRow, c.start.gridColumn, c.start.row, c.start.column)
      .balanced();
}

class CursorTest : public ::testing::TestWithParam<CursorCase> {};

// The screen shows the position with the cursor on the expected cell, in the player's colour, and
// every cell it left as it was.
TEST_P(CursorTest, LandsOnTheExpectedCell) {
  const CursorCase& c = GetParam();
  GameHarness game;
  const SaveRecord start = positionOf(c);
  loadFixture(game, start);
  for (const auto& key : c.keys) game.keys().then(key);
  game.keys().then("q");
  ASSERT_TRUE(game.run()) << game.screenText();
  const SaveRecord end =
      SaveRecord{start}.cursor(c.end.gridRow, c.end.gridColumn, c.end.row, c.end.column);
  EXPECT_EQ(screenMismatch(end, game.screen()), "") << game.screenText();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Moves, CursorTest,
    ::testing::Values(
        // Inside a grid, free or bound alike; at a grid's edge a bound cursor stays.
        CursorCase{"InsideTheGrid", "... ... ...", kFree, 1,
                   {1, 1, 1, 1}, {kUp, kLeft}, {1, 1, 0, 0}},
        CursorCase{"InsideTheGridBound", "... ... ...", kBound, 1,
                   {1, 1, 1, 1}, {kDown, kRight}, {1, 1, 2, 2}},
        CursorCase{"BoundStaysAtEveryEdge", "... ... ...", kBound, 2,
                   {1, 1, 0, 2}, {kRight, kUp, kDown, kDown, kDown, kLeft, kLeft, kLeft},
                   {1, 1, 2, 0}},
        // Right.
        CursorCase{"RightIntoTheNextOpenGrid", "... ... ...", kFree, 1,
                   {0, 0, 1, 2}, {kRight}, {0, 1, 1, 0}},
        CursorCase{"RightPassesOverAWonGrid", ".1. ... ...", kFree, 1,
                   {0, 0, 1, 2}, {kRight}, {0, 2, 1, 0}},
        CursorCase{"RightStaysWhenBothAreFinished", ".13 ... ...", kFree, 1,
                   {0, 0, 1, 2}, {kRight}, {0, 0, 1, 2}},
        CursorCase{"RightFromTheMiddleColumn", "... ... ...", kFree, 1,
                   {2, 1, 0, 2}, {kRight}, {2, 2, 0, 0}},
        CursorCase{"RightFromTheMiddleColumnToAFinishedGrid", "... ... ..2", kFree, 1,
                   {2, 1, 0, 2}, {kRight}, {2, 1, 0, 2}},
        CursorCase{"RightAtTheBoardsEdge", "... ... ...", kFree, 1,
                   {1, 2, 2, 2}, {kRight}, {1, 2, 2, 2}},
        // Left.
        CursorCase{"LeftIntoTheNextOpenGrid", "... ... ...", kFree, 1,
                   {1, 2, 0, 0}, {kLeft}, {1, 1, 0, 2}},
        CursorCase{"LeftPassesOverAFullGrid", "... .3. ...", kFree, 1,
                   {1, 2, 0, 0}, {kLeft}, {1, 0, 0, 2}},
        CursorCase{"LeftStaysWhenBothAreFinished", "... 23. ...", kFree, 1,
                   {1, 2, 0, 0}, {kLeft}, {1, 2, 0, 0}},
        CursorCase{"LeftFromTheMiddleColumnToAFinishedGrid", "1.. ... ...", kFree, 1,
                   {0, 1, 2, 0}, {kLeft}, {0, 1, 2, 0}},
        CursorCase{"LeftAtTheBoardsEdge", "... ... ...", kFree, 1,
                   {2, 0, 1, 0}, {kLeft}, {2, 0, 1, 0}},
        // Up.
        CursorCase{"UpIntoTheNextOpenGrid", "... ... ...", kFree, 1,
                   {2, 1, 0, 1}, {kUp}, {1, 1, 2, 1}},
        CursorCase{"UpPassesOverAWonGrid", "... .2. ...", kFree, 2,
                   {2, 1, 0, 1}, {kUp}, {0, 1, 2, 1}},
        CursorCase{"UpStaysWhenBothAreFinished", ".3. .1. ...", kFree, 1,
                   {2, 1, 0, 1}, {kUp}, {2, 1, 0, 1}},
        CursorCase{"UpFromTheMiddleRowToAFinishedGrid", ".1. ... ...", kFree, 1,
                   {1, 1, 0, 0}, {kUp}, {1, 1, 0, 0}},
        CursorCase{"UpAtTheBoardsEdge", "... ... ...", kFree, 1,
                   {0, 2, 0, 2}, {kUp}, {0, 2, 0, 2}},
        // Down.
        CursorCase{"DownIntoTheNextOpenGrid", "... ... ...", kFree, 1,
                   {1, 0, 2, 2}, {kDown}, {2, 0, 0, 2}},
        CursorCase{"DownPassesOverAFullGrid", "... 3.. ...", kFree, 1,
                   {0, 0, 2, 1}, {kDown}, {2, 0, 0, 1}},
        CursorCase{"DownStaysWhenBothAreFinished", "... 3.. 1..", kFree, 1,
                   {0, 0, 2, 1}, {kDown}, {0, 0, 2, 1}},
        CursorCase{"DownFromTheMiddleRowToAFinishedGrid", "... ... ..2", kFree, 1,
                   {1, 2, 2, 0}, {kDown}, {1, 2, 2, 0}},
        CursorCase{"DownAtTheBoardsEdge", "... ... ...", kFree, 1,
                   {2, 2, 2, 0}, {kDown}, {2, 2, 2, 0}},
        // Open grids that share no big-board row or column never reach each other.
        CursorCase{"UnlinkedOpenGridsStayApart", ".12 3.1 213", kFree, 1,
                   {0, 0, 1, 1}, {kRight, kRight, kRight, kDown, kDown, kDown}, {0, 0, 2, 2}},
        // A walk across the board, passing over finished grids in both directions.
        CursorCase{"WalkAcrossTheBoard", ".2. 1.3 ...", kFree, 2,
                   {0, 0, 1, 1},
                   {kRight, kRight, kRight, kDown, kDown, kDown, kDown, kLeft, kLeft, kLeft},
                   {2, 1, 2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace quelmora::testing
