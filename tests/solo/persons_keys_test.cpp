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
#include "computer_backend.h"
#include "console_device.h"
#include "game.h"
#include "game_harness.h"
#include "referee_moves.h"
#include "save_record.h"
#include "screen_text.h"
#include "solo_game.h"

namespace quelmora::testing {
namespace {

using solo::ComputerBackend;
using solo::ComputerPlay;
using termconsole::ScreenModel;
using termconsole::ScriptedBackend;
namespace keys = termconsole::keys;

constexpr std::uint16_t kUnderscore = 0x8000;
constexpr char kSaved[] = "已保存！";

SaveRecord recordOf(const saved_game::Record& game) {
  SaveRecord record;
  record.cursorRow = game.lPos.X;
  record.cursorColumn = game.lPos.Y;
  record.gridRow = game.state.X;
  record.gridColumn = game.state.Y;
  record.limit = game.limit;
  record.side = game.side;
  std::memcpy(record.board, game.board, sizeof record.board);
  std::memcpy(record.blockColor, game.block_color, sizeof record.blockColor);
  std::memcpy(record.winside, game.winside, sizeof record.winside);
  std::memcpy(record.stateNum, game.stateNum, sizeof record.stateNum);
  return record;
}

int stonesOf(const SaveRecord& record) {
  int stones = 0;
  for (const auto& row : record.stateNum) {
    for (int count : row) stones += count;
  }
  return stones;
}

// Whether two screens hold the same cells, blanks compared by their text alone (the message field
// is cleared in the plain colour after a stone and holds the start's blanks before the first); the
// first cell that differs when not.
::testing::AssertionResult sameScreen(const ScreenModel& a, const ScreenModel& b) {
  if (a.columns() != b.columns() || a.rows() != b.rows()) {
    return ::testing::AssertionFailure() << "another size";
  }
  for (int y = 0; y < a.rows(); ++y) {
    for (int x = 0; x < a.columns(); ++x) {
      const termconsole::Cell& is = a.cell(x, y);
      const termconsole::Cell& was = b.cell(x, y);
      const bool blanks = is.code == ' ' && was.code == ' ' && is.kind == was.kind;
      if (is != was && !blanks) {
        return ::testing::AssertionFailure()
               << "(" << x << ", " << y << "): " << is.code << " in " << is.attribute << ", not "
               << was.code << " in " << was.attribute << "\n"
               << termconsole::screenText(a);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The keys of the person's move to `place` from where the turn starts, Enter last.
void playMove(ScriptedBackend& script, const SaveRecord& turn, int place) {
  const std::vector<int> codes = movesByKeys(turn).at(place);
  for (std::size_t i = 0; i < codes.size(); i += 2) {
    script.then(termconsole::KeyCodes{{codes[i], codes[i + 1]}, 2});
  }
  script.then(keys::kEnter);
}

// quelmora-solo's loop on the harness's script, with the person as player 1. At each present with
// no key left in the script, `person` is asked for the next keys, given the screen as shown (the
// solo program's marks over the game's) and the game's record.
class SoloGame {
 public:
  using Person = std::function<void(const ScreenModel& shown, const SaveRecord& record,
                                    bool personsTurn, ScriptedBackend& script)>;

  SoloGame(GameHarness& harness, const ComputerPlay& play, Person person)
      : harness_(harness), computer_(harness.keys(), game_, play), person_(std::move(person)) {
    harness.keys().onPresent([this, play](const ScreenModel& shown) {
      if (harness_.keys().keysLeft() != 0) return;
      const bool turn = game_.stage() == Game::Stage::kTurn;
      const SaveRecord record = recordOf(game_.record());
      const bool computers = record.side == 1 ? play.playsFirst : play.playsSecond;
      if (game_.stage() == Game::Stage::kMenu) {
        harness_.keys().then("1");
      } else if (game_.stage() == Game::Stage::kOver) {
        harness_.keys().then("z");
      } else {
        person_(shown, record, turn && !computers, harness_.keys());
      }
    });
    termconsole::Console::instance().useBackend(&computer_);
  }

  bool run() {
    return harness_.run([this] { return solo::playAgainstComputer(game_, computer_); });
  }

 private:
  GameHarness& harness_;
  Game game_;
  ComputerBackend computer_;
  Person person_;
};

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
            // The hint has arrived when the person is asked for a key again.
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

// Below the board, on a row the game never writes: the person's stone, the level and the keys.
TEST(SideLine, NamesThePersonsStoneAndTheLevel) {
  struct Case {
    bool first;
    bool second;
    const char* line;
  };
  for (const Case& c :
       {Case{false, true, "你执○  hard   [u]悔棋 [h]提示"},
        Case{true, false, "你执×  hard   [u]悔棋 [h]提示"}, Case{true, true, "电脑对弈  hard"}}) {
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
