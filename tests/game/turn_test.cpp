// The turn loop: the opening stones of a new game, keys a turn ignores, leaving with q, and where
// the next player is sent after each stone.
#include <gtest/gtest.h>

#include "play_helpers.h"

namespace quelmora::testing {
namespace {

using namespace termconsole::keys;

constexpr char kSavedMessage[] = "已保存！";
constexpr char kBlankMessage[] = "        ";

// The first three stones of a new game. Before each stone s is pressed, so the message field
// shows "已保存！" and the stone must clear it; s after each stone saves the record it left.
TEST(TurnLoop, OpeningStonesOfANewGame) {
  GameHarness game;
  KeyRecorder recorder(game);
  game.keys()
      .then("1")
      .then("s")
      .then(kEnter)  // key 2: stone 1, on the centre cell where the cursor starts
      .then("s")
      .then(kEnter)  // key 4: the centre cell holds a stone, so nothing happens
      .then(kUp)
      .then(kEnter)  // key 6: stone 2
      .then("s")
      .then(kLeft)
      .then(kEnter)  // key 9: stone 3
      .then("s")
      .then("q");
  ASSERT_TRUE(game.run());
  ASSERT_EQ(recorder.size(), 13u);  // one for each key, and the screen left at the end

  // Before the first key of the game: player 1 with free choice, cursor on the centre cell.
  const auto& opening = recorder.beforeKey(1).screen;
  ASSERT_TRUE(readStatusLine(opening));
  EXPECT_EQ(readStatusLine(opening)->player, 1);
  EXPECT_FALSE(readStatusLine(opening)->bound);
  EXPECT_EQ(readBoard(opening).highlighted(), (std::vector<CellPlace>{{1, 1, 1, 1}}));
  EXPECT_EQ(readBoard(opening).at({1, 1, 1, 1}).attribute, kPlayer1Cursor);

  struct Stone {
    std::size_t stoneKey;  // the Enter that plays it
    CellPlace place;
    int screenColumn;
    int screenRow;
    const char* glyph;
    SaveRecord after;  // the whole record once the stone is played
  };
  const Stone stones[] = {
      {2,
       {1, 1, 1, 1},
       22,
       11,
       "○",
       SaveRecord{}.stones(1, 1, "... .o. ...").turn(2, true).cursor(1, 1, 1, 1)},
      {6,
       {1, 1, 0, 1},
       22,
       9,
       "×",
       SaveRecord{}.stones(1, 1, ".x. .o. ...").turn(1, true).cursor(0, 1, 1, 1)},
      {9,
       {0, 1, 1, 0},
       18,
       3,
       "○",
       SaveRecord{}
           .stones(1, 1, ".x. .o. ...")
           .stones(0, 1, "... o.. ...")
           .turn(2, true)
           .cursor(1, 0, 1, 1)},
  };
  for (const Stone& stone : stones) {
    SCOPED_TRACE(::testing::Message() << "stone at key " << stone.stoneKey);
    const SaveRecord& expected = stone.after;

    const auto& before = recorder.beforeKey(stone.stoneKey).screen;
    const auto& after = recorder.beforeKey(stone.stoneKey + 1);
    EXPECT_EQ(termconsole::cellsText(before, 32, 25, 8), kSavedMessage);
    EXPECT_EQ(termconsole::cellsText(after.screen, 32, 25, 8), kBlankMessage);

    // The stone's glyph, where the screen map puts it.
    EXPECT_EQ(glyphColumn(stone.place), stone.screenColumn);
    EXPECT_EQ(glyphRow(stone.place), stone.screenRow);
    EXPECT_EQ(termconsole::cellsText(after.screen, stone.screenColumn, stone.screenRow, 2),
              stone.glyph);

    // Every other cell still as the record says, and the next player's cursor on the centre cell
    // of the grid the stone named.
    const BoardView board = readBoard(after.screen);
    const CellPlace cursor{expected.gridRow, expected.gridColumn, 1, 1};
    EXPECT_EQ(board.highlighted(), std::vector<CellPlace>{cursor});
    EXPECT_EQ(board.at(cursor).attribute, expected.side == 1 ? kPlayer1Cursor : kPlayer2Cursor);
    for (int R = 0; R < 3; ++R) {
      for (int C = 0; C < 3; ++C) {
        for (int r = 0; r < 3; ++r) {
          for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(board.cells[R][C][r][c].stone, expected.board[R][C][r][c])
                << CellPlace{R, C, r, c};
          }
        }
      }
    }
    ASSERT_TRUE(readStatusLine(after.screen));
    EXPECT_EQ(readStatusLine(after.screen)->player, expected.side);
    EXPECT_TRUE(readStatusLine(after.screen)->bound);

    // The save made right after the stone holds exactly that record.
    const auto saved = recorder.beforeKey(stone.stoneKey + 2).saveFile;
    EXPECT_EQ(parseSaveText(saved), expected);
  }

  // Enter on the centre cell that holds stone 1 changed nothing on screen.
  EXPECT_TRUE(sameCells(recorder.beforeKey(4).screen, recorder.beforeKey(5).screen));
}

struct IgnoredKeyCase {
  const char* name;
  termconsole::KeyCodes key;
};

void PrintTo(const IgnoredKeyCase& c, std::ostream* out) {
  *out << c.name;
}

class IgnoredKeyTest : public ::testing::TestWithParam<IgnoredKeyCase> {};

// Keys a turn does not act on change nothing on screen and save nothing; the turn goes on.
TEST_P(IgnoredKeyTest, ChangesNothing) {
  GameHarness game;
  KeyRecorder recorder(game);
  game.keys().then("1").then(kEnter).then(GetParam().key).then(kLeft).then("q");
  ASSERT_TRUE(game.run());
  // Player 2's cursor stands on the stone of player 1, so Enter there is ignored too.
  EXPECT_TRUE(sameCells(recorder.beforeKey(2).screen, recorder.beforeKey(3).screen))
      << game.screenText();
  EXPECT_EQ(readBoard(game.screen()).highlighted(), (std::vector<CellPlace>{{1, 1, 1, 0}}));
  EXPECT_FALSE(game.exists(kSaveFile));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, IgnoredKeyTest,
    ::testing::Values(IgnoredKeyCase{"EnterOnAStone", kEnter},
                      IgnoredKeyCase{"UpperCaseS", character('S')},
                      IgnoredKeyCase{"UpperCaseQ", character('Q')},
                      IgnoredKeyCase{"Letter", character('x')}, IgnoredKeyCase{"Escape", kEscape},
                      IgnoredKeyCase{"ExtendedKeyThatIsNoArrow", {{224, 71}, 2}},
                      IgnoredKeyCase{"FunctionKey", {{0, 59}, 2}},
                      IgnoredKeyCase{"NonAsciiCharacter", kNonAsciiCharacter},
                      // Double-byte characters as the Windows console types them, lead byte
                      // first: their trail bytes are q and s.
                      IgnoredKeyCase{"DoubleByteCharacterEndingInQ", {{0x9A, 'q'}, 2}},
                      IgnoredKeyCase{"DoubleByteCharacterEndingInS", {{0x98, 's'}, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// q leaves at once: nothing is written, saved or asked; the cursor stays highlighted.
TEST(TurnLoop, QuitLeavesTheScreenAsItWas) {
  GameHarness game;
  KeyRecorder recorder(game);
  game.keys().then("1").then(kEnter).then(kDown).then("q").then("unread");
  ASSERT_TRUE(game.run());
  EXPECT_EQ(game.exitCode(), 0);
  EXPECT_EQ(game.keys().keysLeft(), 6u);
  EXPECT_TRUE(sameCells(recorder.beforeKey(3).screen, game.screen())) << game.screenText();
  EXPECT_EQ(readBoard(game.screen()).highlighted(), (std::vector<CellPlace>{{1, 1, 2, 1}}));
  EXPECT_FALSE(game.exists(kSaveFile));
}

// Where the next player is sent after a stone on cell (r, c): to grid (r, c) when it is open,
// otherwise free choice from the centre of the first open grid in reading order.
struct HandOverCase {
  const char* name;
  SaveRecord position;  // player to move, cursor on the cell to play
  CellPlace nextCursor;
  bool nextBound;
};

void PrintTo(const HandOverCase& c, std::ostream* out) {
  *out << c.name;
}

class HandOverTest : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(HandOverTest, SendsTheNextPlayerToTheNamedGrid) {
  const HandOverCase& c = GetParam();
  GameHarness game;
  loadFixture(game, c.position);
  game.keys().then(kEnter).then("sq");
  ASSERT_TRUE(game.run());

  const int mover = c.position.side;
  const auto status = readStatusLine(game.screen());
  ASSERT_TRUE(status) << game.screenText();
  EXPECT_EQ(status->player, 3 - mover);
  EXPECT_EQ(status->bound, c.nextBound);
  EXPECT_EQ(readBoard(game.screen()).highlighted(), std::vector<CellPlace>{c.nextCursor});

  const auto saved = parseSaveText(game.readFile(kSaveFile));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->side, 3 - mover);
  EXPECT_EQ(saved->limit, c.nextBound ? 1 : 0);
  EXPECT_EQ(saved->gridRow, c.nextCursor.gridRow);
  EXPECT_EQ(saved->gridColumn, c.nextCursor.gridColumn);
  EXPECT_EQ(saved->cursorRow, 1);
  EXPECT_EQ(saved->cursorColumn, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, HandOverTest,
    ::testing::Values(
        HandOverCase{"OpenGridElsewhere",
                     SaveRecord{}.stones(1, 1, "... .o. ...").turn(2, true).cursor(1, 1, 0, 2),
                     {0, 2, 1, 1},
                     true},
        HandOverCase{
            "TheGridPlayedIn",
            SaveRecord{}.stones(1, 1, "x.. ... ...").turn(1, true).cursor(1, 1, 1, 1).balanced(),
            {1, 1, 1, 1},
            true},
        HandOverCase{"WonGridGivesFreeChoice",
                     SaveRecord{}
                         .grids("3.. ... ..2")
                         .stones(1, 1, "... .o. ...")
                         .turn(2, true)
                         .cursor(1, 1, 2, 2)
                         .balanced(),
                     {0, 1, 1, 1},
                     false},
        HandOverCase{"GridJustWonGivesFreeChoice",
                     SaveRecord{}
                         .grids(".3. ... ...")
                         .stones(0, 0, ".xx o.. o..")
                         .turn(1, true)
                         .cursor(0, 0, 0, 0)
                         .balanced(),
                     {0, 2, 1, 1},
                     false},
        HandOverCase{
            "GridJustFilledGivesFreeChoice",
            SaveRecord{}.stones(1, 2, "oxo xo. xox").turn(1, true).cursor(1, 2, 1, 2).balanced(),
            {0, 0, 1, 1},
            false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelmora::testing
