// A stone played on a position: a table of what follows from it (a grid won or filled, the next
// turn bound or free, a draw, a win), then whole random games played key by key on a position and
// on the tests' referee alike, which must agree after every key.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "position.h"
#include "record_position.h"
#include "referee.h"
#include "referee_moves.h"

namespace quelmora::testing {
namespace {

using rules::Ending;
using rules::LineKind;

// One stone and what must follow from it. When the ending is a win or a draw, cursor and bound are
// never compared, so those rows leave them empty and false.
struct PlayCase {
  const char* name;
  SaveRecord before;  // the stone goes on its cursor's cell
  Ending ending;
  LineKind gridLine;
  int gridAfter;     // what the stone's grid becomes
  CellPlace cursor;  // where the next turn starts, when the game goes on
  bool bound;
};

void PrintTo(const PlayCase& c, std::ostream* out) {
  *out << c.name;
}

class PlayTest : public ::testing::TestWithParam<PlayCase> {};

// The saved record becomes a position, the stone is played on it in place, and the result is
// turned back into a record, so the checks can read both sides in the same form. The mover is
// taken from the record before the stone.
TEST_P(PlayTest, FollowsTheStone) {
  const PlayCase& c = GetParam();
  rules::Position position = positionOf(c.before);
  const int mover = c.before.side;
  const rules::Played played = rules::play(position);
  EXPECT_EQ(played.ending, c.ending);
  EXPECT_EQ(played.gridLine, c.gridLine);
  const SaveRecord after = recordOf(position);
  const int R = c.before.gridRow;
  const int C = c.before.gridColumn;
  EXPECT_EQ(after.board[R][C][c.before.cursorRow][c.before.cursorColumn], mover);
  // The count of stones in the grid grows by one even when that stone wins or fills the grid.
  EXPECT_EQ(after.stateNum[R][C], c.before.stateNum[R][C] + 1);
  EXPECT_EQ(after.winside[R][C], c.gridAfter);
  // A finished game has no next turn, so the side to move, the binding and the cursor are checked
  // only when play goes on.
  if (c.ending != Ending::kNone) return;
  // Sides are numbered 1 and 2, so 3 minus the mover is the opponent.
  EXPECT_EQ(after.side, 3 - mover);
  EXPECT_EQ(after.limit, c.bound ? 1 : 0);
  // A blank record serves only to put the expected cursor into the form that cursorPlace()
  // returns.
  const SaveRecord expected =
      SaveRecord{}.cursor(c.cursor.gridRow, c.cursor.gridColumn, c.cursor.row, c.cursor.column);
  EXPECT_EQ(after.cursorPlace(), expected.cursorPlace());
}

// The cell of a stone names the grid for the next turn. If that grid is still open after the
// stone, the turn is bound to it; otherwise it is free and starts in the first open grid in
// reading order, on the middle cell both ways. In AFullGridBreaksTheBigLine the stone on cell (0,
// 2) wins grid (0, 2), the very grid it names, so the turn is free and starts in (1, 0), as the
// top three grids are finished.
std::vector<PlayCase> playCases() {
  return {
      {"BoundToTheGridTheCellNames",
       SaveRecord{}.cursor(1, 1, 0, 2),
       Ending::kNone,
       LineKind::kNone,
       0,
       {0, 2, 1, 1},
       true},
      {"BoundToTheGridItWasPlayedIn",
       SaveRecord{}.turn(1, true).cursor(1, 1, 1, 1),
       Ending::kNone,
       LineKind::kNone,
       0,
       {1, 1, 1, 1},
       true},
      {"FreeFromTheFirstOpenGrid",
       SaveRecord{}.grids("3.. ... ...").turn(2, true).cursor(1, 1, 0, 0),
       Ending::kNone,
       LineKind::kNone,
       0,
       {0, 1, 1, 1},
       false},
      {"FreeAfterWinningTheGridItNames",
       SaveRecord{}.stones(1, 1, ".o. x.x .o.").turn(1, true).cursor(1, 1, 1, 1),
       Ending::kNone,
       LineKind::kColumn,
       1,
       {0, 0, 1, 1},
       false},
      {"NinthStoneWithALineWins",
       SaveRecord{}.stones(1, 1, "oxo xx. xoo").turn(1, true).cursor(1, 1, 1, 2),
       Ending::kNone,
       LineKind::kColumn,
       1,
       {1, 2, 1, 1},
       true},
      {"NinthStoneWithoutALineFills",
       SaveRecord{}.stones(1, 1, "oxo xo. xox").turn(1, true).cursor(1, 1, 1, 2),
       Ending::kNone,
       LineKind::kNone,
       3,
       {1, 2, 1, 1},
       true},
      {"NinthStoneFillsTheGridItNames",
       SaveRecord{}.stones(1, 1, "oxo x.o xox").turn(2, true).cursor(1, 1, 1, 1),
       Ending::kNone,
       LineKind::kNone,
       3,
       {0, 0, 1, 1},
       false},
      {"DrawWhenNoGridIsLeftOpen",
       SaveRecord{}
           .grids("121 122 21.")
           .stones(2, 2, "oxo xo. xox")
           .turn(1, true)
           .cursor(2, 2, 1, 2),
       Ending::kDrawn,
       LineKind::kNone,
       3,
       {},
       false},
      {"TheLastOpenGridWonWithABigLineIsAWin",
       SaveRecord{}
           .grids("223 312 11.")
           .stones(2, 2, "oo. xx. ...")
           .turn(1, true)
           .cursor(2, 2, 0, 2),
       Ending::kWon,
       LineKind::kRow,
       1,
       {},
       false},
      {"GridsOfTheOtherPlayerMakeNoLine",
       SaveRecord{}
           .grids("11. 2.. ...")
           .stones(0, 2, "oo. xx. ...")
           .turn(2, true)
           .cursor(0, 2, 1, 2),
       Ending::kNone,
       LineKind::kRow,
       2,
       {1, 2, 1, 1},
       true},
      {"AFullGridBreaksTheBigLine",
       SaveRecord{}
           .grids("13. ... ...")
           .stones(0, 2, "oo. xx. ...")
           .turn(1, true)
           .cursor(0, 2, 0, 2),
       Ending::kNone,
       LineKind::kRow,
       1,
       {1, 0, 1, 1},
       false},
  };
}

INSTANTIATE_TEST_SUITE_P(Stones, PlayTest, ::testing::ValuesIn(playCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// An arrow arrives as two codes, this one first; Enter is a single code and places the stone.
constexpr int kExtended = 224;
constexpr int kEnter = 13;

// The arrow of a key's second code.
rules::Arrow arrowOf(int code) {
  // Code 80 is the down arrow and falls to the default.
  switch (code) {
    case 72:
      return rules::Arrow::kUp;
    case 75:
      return rules::Arrow::kLeft;
    case 77:
      return rules::Arrow::kRight;
    default:
      return rules::Arrow::kDown;
  }
}

// Random games: each move's keys go to the referee and, as arrows and a stone, to a position.
TEST(RandomGames, PlayAsTheRefereeDoesKeyByKey) {
  // The fixed seed repeats the same games on each run with the same standard library, so a failure
  // can be reproduced.
  std::mt19937 random(28);
  int wins = 0;
  int draws = 0;
  for (int game = 0; game < 400; ++game) {
    Referee referee;
    rules::Position position;
    while (referee.end() == Referee::End::kNone) {
      const SaveRecord turn = referee.record();
      // Checked at the top of every turn, this compares the fresh start of both and then the full
      // state after each stone that did not end the game.
      ASSERT_EQ(recordOf(position), turn);
      // Each entry holds a place the cursor can reach and the keys that lead there. The pick is
      // uniform over places, not over keys, and needs at least one entry, since size() - 1 is
      // unsigned.
      const std::map<int, std::vector<int>> moves = movesByKeys(turn);
      auto pick = moves.begin();
      std::advance(pick, std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random));
      const std::vector<int>& keys = pick->second;
      // Keys come in pairs, the prefix and then the arrow's code, so the step is two. An empty
      // list means the stone goes where the cursor already stands.
      for (std::size_t i = 0; i < keys.size(); i += 2) {
        ASSERT_EQ(keys[i], kExtended);
        referee.press(kExtended);
        referee.press(keys[i + 1]);
        // Both cursors move by one arrow and are compared at once, so a disagreement shows at the
        // key that caused it rather than at the end of the path.
        position.cursor = rules::cursorAfter(position, arrowOf(keys[i + 1]));
        ASSERT_EQ(placeOf(position.cursor), referee.record().cursorPlace()) << turn;
      }
      referee.press(kEnter);
      const rules::Played played = rules::play(position);
      const SaveRecord after = recordOf(position);
      // The referee's verdict chooses the branch and the position's must match it. A win compares
      // the whole record. A draw first overwrites the turn fields of both records with the same
      // values, which leaves the rest of the record to be compared.
      switch (referee.end()) {
        case Referee::End::kWon:
          ++wins;
          ASSERT_EQ(played.ending, rules::Ending::kWon) << turn;
          ASSERT_EQ(after, referee.record()) << turn;
          break;
        case Referee::End::kDrawn:
          ++draws;
          ASSERT_EQ(played.ending, rules::Ending::kDrawn) << turn;
          // After a draw no turn follows: the cursor and the binding mean nothing.
          ASSERT_EQ(SaveRecord{after}.firstLine({0, 0, 0, 0, 0, after.side}),
                    SaveRecord{referee.record()}.firstLine({0, 0, 0, 0, 0, after.side}))
              << turn;
          break;
        default:
          // Only the ending is checked here, because the next pass of the loop compares the
          // records.
          ASSERT_EQ(played.ending, rules::Ending::kNone) << turn;
          break;
      }
    }
  }
  // Both endings must have come up at least once, or the checks in their branches would have
  // passed without running.
  EXPECT_GT(wins, 0);
  EXPECT_GT(draws, 0);
}

}  // namespace
}  // namespace quelmora::testing
