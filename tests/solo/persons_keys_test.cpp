// quelmora-solo's own keys and marks, in-process on the scripted back end and its clock: u takes
// moves back to exactly the screen and the record of the person's earlier turn, again and again
// to the game's start and no further, and during the computer's turn takes back the person's last
// stone; h walks the cursor to a move the person may make and places nothing; the computer's last
// stone is underscored until the person's next; a save's outcome stays in view until the person's
// next key whatever the computer does; the side line names the person's stone and the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board_reader.h"
#include "referee_moves.h"
#include "screen_text.h"
#include "solo_in_process.h"
#include "solo_positions.h"

namespace quelmora::testing {
namespace {

using solo::ComputerBackend;
using solo::ComputerPlay;
using termconsole::ScreenModel;
using termconsole::ScriptedBackend;
namespace keys = termconsole::keys;

constexpr std::uint16_t kUnderscore = 0x8000;
constexpr std::uint16_t kMarkedStoneAttribute = 14 | kUnderscore;
constexpr char kSaved[] = "已保存！";

ComputerPlay computerSecond(std::uint64_t seed) {
  ComputerPlay play;
  play.level = engine::Level::kNormal;
  play.seed = seed;
  return play;
}

struct Turn {
  std::shared_ptr<ScreenModel> screen;
  SaveRecord record;
};

class TakeBack : public ::testing::TestWithParam<int> {};

// After n exchanges, u shows the person's turn before the last exactly, and s saves its record.
TEST_P(TakeBack, AfterExchangesShowsAndSavesTheEarlierTurnExactly) {
  const int exchanges = GetParam();
  GameHarness harness;
  std::vector<Turn> turns;
  std::shared_ptr<ScreenModel> afterUndo;
  enum class Phase { kPlaying, kUndone, kSaved } phase = Phase::kPlaying;
  SoloGame solo(harness, computerSecond(7),
                [&](const ScreenModel& shown, const SaveRecord& record, bool personsTurn,
                    ScriptedBackend& script) {
                  if (!personsTurn) return;
                  switch (phase) {
                    case Phase::kPlaying:
                      turns.push_back({std::make_shared<ScreenModel>(shown), record});
                      if (static_cast<int>(turns.size()) > exchanges) {
                        script.then("u");
                        phase = Phase::kUndone;
                        return;
                      }
                      playMove(script, record, std::prev(movesByKeys(record).end())->first);
                      return;
                    case Phase::kUndone:
                      afterUndo = std::make_shared<ScreenModel>(shown);
                      script.then("s");
                      phase = Phase::kSaved;
                      return;
                    case Phase::kSaved:
                      script.then("q");
                      return;
                  }
                });
  ASSERT_TRUE(solo.run()) << harness.screenText();
  ASSERT_EQ(static_cast<int>(turns.size()), exchanges + 1);
  const Turn& earlier = turns[static_cast<std::size_t>(exchanges - 1)];
  ASSERT_TRUE(afterUndo);
  EXPECT_TRUE(sameScreen(*afterUndo, *earlier.screen));
  EXPECT_EQ(harness.readFile("gameData.txt"), saveText(earlier.record));
}

INSTANTIATE_TEST_SUITE_P(Exchanges, TakeBack, ::testing::Values(1, 2, 5));

// u again and again reaches the game's start, and no further: one more changes nothing.
TEST(TakeBackToTheStart, RepeatsToTheFirstTurnAndNoFurther) {
  GameHarness harness;
  std::shared_ptr<ScreenModel> start;
  int moves = 0;
  int undos = 0;
  SoloGame solo(
      harness, computerSecond(3),
      [&](const ScreenModel& shown, const SaveRecord& record, bool personsTurn,
          ScriptedBackend& script) {
        if (!personsTurn) return;
        if (!start) start = std::make_shared<ScreenModel>(shown);
        if (moves < 3) {
          ++moves;
          playMove(script, record, movesByKeys(record).begin()->first);
        } else if (undos < 3) {
          ++undos;
          script.then("u");
        } else {
          EXPECT_TRUE(sameScreen(shown, *start));
          EXPECT_EQ(stonesOf(record), 0);
          script.then("u").then("s").then("q");  // the u takes nothing back: s saves the start
        }
      });
  ASSERT_TRUE(solo.run()) << harness.screenText();
  EXPECT_EQ(undos, 3);
  EXPECT_EQ(harness.readFile("gameData.txt"), saveText(SaveRecord()));
}

// u while the computer plays: its stone never comes, and the person's last one is taken back.
TEST(TakeBackDuringTheComputersTurn, TakesBackThePersonsLastStone) {
  GameHarness harness;
  std::shared_ptr<ScreenModel> first;
  bool typed = false;
  bool back = false;
  SoloGame solo(harness, computerSecond(5),
                [&](const ScreenModel& shown, const SaveRecord& record, bool personsTurn,
                    ScriptedBackend& script) {
                  if (personsTurn && !first) {
                    first = std::make_shared<ScreenModel>(shown);
                    playMove(script, record, movesByKeys(record).begin()->first);
                  } else if (!personsTurn && !typed) {
                    script.then("u");  // read while the computer thinks over its answer
                    typed = true;
                  } else if (personsTurn && typed && !back) {
                    back = true;
                    EXPECT_TRUE(sameScreen(shown, *first));
                    script.then("q");
                  }
                });
  ASSERT_TRUE(solo.run()) << harness.screenText();
  EXPECT_TRUE(back);
}

// With the computer on both sides there is nothing of the person's to take back: u does nothing,
// and the game plays on to its end.
TEST(TakeBackWithTheComputerOnBothSides, DoesNothing) {
  GameHarness harness;
  ComputerPlay both = computerSecond(17);
  both.playsFirst = true;
  int most = 0;
  bool fewer = false;
  bool typed = false;
  SoloGame solo(harness, both,
                [&](const ScreenModel&, const SaveRecord& record, bool, ScriptedBackend& script) {
                  fewer = fewer || stonesOf(record) < most;
                  most = std::max(most, stonesOf(record));
                  if (!typed && stonesOf(record) == 4) {
                    script.then("u");
                    typed = true;
                  }
                });
  ASSERT_TRUE(solo.run()) << harness.screenText();
  EXPECT_TRUE(typed);
  EXPECT_FALSE(fewer) << "a stone was taken back";
  EXPECT_GE(most, 17);  // a game to its end takes at least this many
}

// h: the cursor walks to an empty cell the person may play, and no stone is placed; Enter then
// places the person's stone there.
TEST(Hint, WalksTheCursorToAMoveAndPlacesNothing) {
  GameHarness harness;
  enum class Phase { kFirstMove, kAsk, kLook, kPlay, kDone } phase = Phase::kFirstMove;
  SaveRecord asked;
  int hinted = -1;
  const ComputerBackend* computer = nullptr;
  SoloGame solo(
      harness, computerSecond(9),
      [&](const ScreenModel&, const SaveRecord& record, bool personsTurn, ScriptedBackend& script) {
        if (!personsTurn) return;
        switch (phase) {
          case Phase::kFirstMove:
            playMove(script, record, movesByKeys(record).begin()->first);
            phase = Phase::kAsk;
            return;
          case Phase::kAsk:
            asked = record;
            script.then("h");
            phase = Phase::kLook;
            return;
          case Phase::kLook:
            // The hint has arrived when the back end waits for the person's key again; the
            // screens of its walk come before.
            if (computer->state() != solo::TurnState::kPersonsTurn) return;
            hinted = 9 * (3 * record.gridRow + record.gridColumn) + 3 * record.cursorRow +
                     record.cursorColumn;
            EXPECT_EQ(stonesOf(record), stonesOf(asked)) << "the hint placed a stone";
            EXPECT_EQ(movesByKeys(asked).count(hinted), 1u)
                << "no move of the person's: " << hinted;
            script.then(keys::kEnter);
            phase = Phase::kPlay;
            return;
          case Phase::kPlay:
            EXPECT_EQ((&record.board[0][0][0][0])[hinted], 1) << "Enter did not play the hint";
            script.then("q");
            phase = Phase::kDone;
            return;
          case Phase::kDone:
            return;
        }
      });
  computer = &solo.computer();
  ASSERT_TRUE(solo.run()) << harness.screenText();
  EXPECT_EQ(phase, Phase::kDone);
}

// The computer's last stone is underscored from its Enter until the person's next stone shows.
TEST(Mark, UnderscoresTheComputersLastStoneUntilThePersonsNext) {
  GameHarness harness;
  int personsMoves = 0;
  int checked = 0;
  SoloGame solo(harness, computerSecond(11),
                [&](const ScreenModel& shown, const SaveRecord& record, bool personsTurn,
                    ScriptedBackend& script) {
                  if (!personsTurn) return;
                  const BoardView board = readBoard(shown);
                  std::vector<CellPlace> marked;
                  for (int index = 0; index < 81; ++index) {
                    const CellPlace place = CellPlace::at(index);
                    if ((board.at(place).attribute & kUnderscore) != 0) marked.push_back(place);
                  }
                  if (personsMoves == 0) {
                    EXPECT_TRUE(marked.empty());
                  } else {
                    ASSERT_EQ(marked.size(), 1u) << termconsole::screenText(shown);
                    EXPECT_EQ(board.at(marked.front()).stone, 2);
                    // Yellow, unless the person's cursor starts on it and keeps its colours.
                    const std::uint16_t attribute = board.at(marked.front()).attribute;
                    EXPECT_TRUE(attribute == kMarkedStoneAttribute || (attribute & 0xF0) != 0)
                        << attribute;
                    ++checked;
                  }
                  if (personsMoves++ == 4) {
                    script.then("q");
                  } else {
                    playMove(script, record, movesByKeys(record).begin()->first);
                  }
                });
  ASSERT_TRUE(solo.run()) << harness.screenText();
  EXPECT_EQ(checked, 4);
}

// A loaded game where the computer moved last: the stone the record tells is marked; where it
// cannot tell, the side line says so instead, until the person's stone.
TEST(Mark, AfterALoadTheLastStoneOrANote) {
  struct Case {
    const char* name;
    SaveRecord record;
    int marked;
    const char* line;
  };
  const Case cases[] = {
      {"told", SaveRecord().stones(1, 1, "... .o. ...").turn(2, true), 40,
       "你执×  normal   [h]提示"},
      {"not told", lastStoneNotTold(), -1, "你执×  normal   电脑上一步不明   [h]提示"},
  };
  for (const Case& c : cases) {
    GameHarness harness;
    harness.writeFile("gameData.txt", saveText(c.record));
    ComputerPlay first = computerSecond(4);
    first.playsFirst = true;
    first.playsSecond = false;
    std::vector<std::string> lines;
    std::vector<int> marks;
    SoloGame solo(
        harness, first,
        [&](const ScreenModel& shown, const SaveRecord& record, bool personsTurn,
            ScriptedBackend& script) {
          if (!personsTurn) return;
          const BoardView board = readBoard(shown);
          marks.push_back(-1);
          for (int index = 0; index < 81; ++index) {
            if ((board.at(CellPlace::at(index)).attribute & kUnderscore) != 0) {
              marks.back() = index;
            }
          }
          lines.push_back(rowOf(shown, solo::kSideRow));
          if (lines.size() == 2) {
            script.then("q");
          } else {
            playMove(script, record, movesByKeys(record).begin()->first);
          }
        },
        nullptr, "0");
    ASSERT_TRUE(solo.run()) << harness.screenText();
    ASSERT_EQ(lines.size(), 2u) << c.name;
    EXPECT_EQ(marks[0], c.marked) << c.name;
    EXPECT_EQ(lines[0], c.line) << c.name;
    EXPECT_NE(marks[1], -1) << c.name << ": the computer's next stone";
    EXPECT_EQ(lines[1].find("电脑上一步不明"), std::string::npos) << c.name;
  }
}

// s typed with the person's stone, read in the computer's turn: its outcome is still in the
// message field when the person's turn comes, after the computer's stone, until the person's next
// key.
TEST(SaveOutcome, StaysInViewThroughTheComputersStoneUntilThePersonsNextKey) {
  GameHarness harness;
  enum class Phase { kMove, kSeen, kAfterKey } phase = Phase::kMove;
  std::string seen;
  std::string afterKey;
  SoloGame solo(harness, computerSecond(13),
                [&](const ScreenModel& shown, const SaveRecord& record, bool personsTurn,
                    ScriptedBackend& script) {
                  if (!personsTurn) return;
                  switch (phase) {
                    case Phase::kMove:
                      playMove(script, record, movesByKeys(record).begin()->first);
                      script.then("s");  // read during the computer's turn
                      phase = Phase::kSeen;
                      return;
                    case Phase::kSeen:
                      seen = termconsole::cellsText(shown, 32, 25, 8);
                      script.then(keys::kLeft);
                      phase = Phase::kAfterKey;
                      return;
                    case Phase::kAfterKey:
                      afterKey = termconsole::cellsText(shown, 32, 25, 8);
                      script.then("q");
                      return;
                  }
                });
  ASSERT_TRUE(solo.run()) << harness.screenText();
  EXPECT_EQ(seen, kSaved);
  EXPECT_EQ(afterKey, "        ");
  EXPECT_NE(harness.readFile("gameData.txt"), "");
}

// Below the board, on a row the game never writes: the person's stone, the level and the keys
// that act. On the first screen of play, u has nothing to take back yet, and h acts only on the
// person's turn.
TEST(SideLine, NamesThePersonsStoneAndTheLevel) {
  struct Case {
    bool first;
    bool second;
    const char* line;
  };
  for (const Case& c : {Case{false, true, "你执○  hard   [h]提示"},
                        Case{true, false, "你执×  hard"}, Case{true, true, "电脑对弈  hard"}}) {
    GameHarness harness;
    ComputerPlay play;
    play.level = engine::Level::kHard;
    play.playsFirst = c.first;
    play.playsSecond = c.second;
    std::string line;
    SoloGame solo(harness, play,
                  [&](const ScreenModel& shown, const SaveRecord&, bool, ScriptedBackend& script) {
                    line = termconsole::rowText(shown, 27);
                    script.then("q");
                  });
    ASSERT_TRUE(solo.run()) << harness.screenText();
    EXPECT_EQ(line.substr(0, line.find_last_not_of(' ') + 1), c.line);
  }
}

}  // namespace
}  // namespace quelmora::testing
