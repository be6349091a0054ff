// The end of a game in quelmora-solo, in-process on the scripted back end and its clock: the line
// below the board says who won, with the level and the session's score, and names the choices;
// the game's own end texts stay; n and x start a new game (the sides as they were, or swapped)
// after a win and after a draw; u goes back into play before the last exchange; the score counts
// every game of the session; keys the line does not name do nothing.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "referee_moves.h"
#include "screen_text.h"
#include "solo_in_process.h"
#include "solo_overlay.h"
#include "solo_positions.h"

namespace quelmora::testing {
namespace {

using solo::ComputerPlay;
using termconsole::ScreenModel;
using termconsole::ScriptedBackend;

constexpr char kPrompt[] = "请按任意键继续. . .";
constexpr char kChoices[] = "[n]再来一局 [x]换边再来 [u]悔棋 [q]退出";

ComputerPlay normalOnTwo() {
  ComputerPlay play;
  play.level = engine::Level::kNormal;
  play.seed = 3;
  return play;
}

struct Ending {
  const char* name;
  SaveRecord (*position)();
  int place;  // the person's stone
  const char* line;
  const char* endText;  // row 23
  solo::SessionScore score;
};

const Ending kEndings[] = {
    {"PersonWins",
     personWinsInOne,
     kWinningPlace,
     "你赢了  normal   你1:0电脑 平0",
     "Game Over!      Player 1 win!",
     {1, 0, 0}},
    {"ComputerWins",
     computerWinsAfterOne,
     kOnlyPlace,
     "电脑赢了  normal   你0:1电脑 平0",
     "Game Over!      Player 2 win!",
     {0, 1, 0}},
    {"Draw",
     drawInOne,
     kDrawingPlace,
     "平局  normal   你0:0电脑 平1",
     "游戏结束！平局！",
     {0, 0, 1}},
};

void PrintTo(const Ending& ending, std::ostream* out) {
  *out << ending.name;
}

// What the end screen showed, and the screen of the turn before the person's last stone.
struct Seen {
  std::shared_ptr<ScreenModel> loadedTurn;
  std::shared_ptr<ScreenModel> end;
  std::shared_ptr<ScreenModel> after;  // the first screen after the choice
  SaveRecord afterRecord;
};

// Loads `ending`'s position, plays the person's stone, and at the end types `keys` (the last of
// which chooses); keeps the screens, then ends the program at the person's next turn.
class EndingGame {
 public:
  EndingGame(GameHarness& harness, const Ending& ending, const char* keys,
             ComputerPlay play = normalOnTwo())
      : solo_(
            harness, play,
            [this, &ending](const ScreenModel& shown, const SaveRecord& record, bool personsTurn,
                            ScriptedBackend& script) {
              if (!personsTurn) return;
              if (!seen_.loadedTurn) {
                seen_.loadedTurn = std::make_shared<ScreenModel>(shown);
                playMove(script, record, ending.place);
                return;
              }
              if (seen_.end && !seen_.after) {
                seen_.after = std::make_shared<ScreenModel>(shown);
                seen_.afterRecord = record;
              }
              script.then("q");
            },
            [this, keys](const ScreenModel& shown, const SaveRecord&, ScriptedBackend& script) {
              if (!seen_.end) {
                seen_.end = std::make_shared<ScreenModel>(shown);
                script.then(keys);
                return;
              }
              script.then("q");
            },
            "0") {
    harness.writeFile("gameData.txt", saveText(ending.position()));
  }

  bool run() { return solo_.run(); }
  const Seen& seen() const { return seen_; }
  const solo::ComputerBackend& computer() const { return solo_.computer(); }

 private:
  Seen seen_;
  SoloGame solo_;
};

std::string scoreText(const solo::SessionScore& score) {
  return "你" + std::to_string(score.first) + ":" + std::to_string(score.second) + "电脑 平" +
         std::to_string(score.draws);
}

class Endings : public ::testing::TestWithParam<Ending> {};

// The game's own end text and prompt, unchanged; below the board, who won, the level and the
// score, and the choices. Keys the line does not name do nothing; q ends the program.
TEST_P(Endings, SayWhoWonAndNameTheChoices) {
  const Ending& ending = GetParam();
  GameHarness harness;
  EndingGame game(harness, ending, "zsh\rq");
  ASSERT_TRUE(game.run()) << harness.screenText();
  const ScreenModel& end = *game.seen().end;
  EXPECT_EQ(rowOf(end, 23).rfind(ending.endText, 0), 0u) << termconsole::screenText(end);
  EXPECT_TRUE(rowOf(end, 24) == kPrompt || rowOf(end, 25).rfind(kPrompt, 0) == 0);
  EXPECT_EQ(rowOf(end, solo::kSideRow), ending.line);
  EXPECT_EQ(rowOf(end, solo::kChoicesRow), kChoices);
  EXPECT_EQ(rowOf(harness.screen(), 23), rowOf(end, 23)) << "a key before q did something";
  EXPECT_FALSE(game.seen().after) << "the game went on";
  EXPECT_TRUE(game.computer().score() == ending.score);
  EXPECT_EQ(harness.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(EachEnding, Endings, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

// The first screen of a new game, the computer on `computerFirst`'s side, as the program shows it
// from its start: the menu's 1, then the first key read.
std::shared_ptr<ScreenModel> newGameScreen(bool computerFirst) {
  GameHarness harness;
  ComputerPlay play = normalOnTwo();
  play.playsFirst = computerFirst;
  play.playsSecond = !computerFirst;
  std::shared_ptr<ScreenModel> first;
  SoloGame solo(
      harness, play,
      [&](const ScreenModel& shown, const SaveRecord&, bool personsTurn, ScriptedBackend& script) {
        if (!first && personsTurn) first = std::make_shared<ScreenModel>(shown);
        script.then("q");
      });
  EXPECT_TRUE(solo.run());
  return first;
}

struct NewGame {
  const char* name;
  const Ending& ending;
  const char* key;
  bool swapped;
};

void PrintTo(const NewGame& c, std::ostream* out) {
  *out << c.name;
}

class NewGames : public ::testing::TestWithParam<NewGame> {};

// After a win and after a draw, n starts a new game with the sides as they were and x one with
// the sides swapped: the screen of a new game's first turn of the person's, the end's texts gone,
// with the score on the line.
TEST_P(NewGames, StartFromTheBeginningWithTheScoreKept) {
  const NewGame& c = GetParam();
  GameHarness harness;
  EndingGame game(harness, c.ending, c.key);
  ASSERT_TRUE(game.run()) << harness.screenText();
  ASSERT_TRUE(game.seen().after) << harness.screenText();
  const ScreenModel& after = *game.seen().after;
  // Swapped, the computer has played ○ first.
  EXPECT_EQ(stonesOf(game.seen().afterRecord), c.swapped ? 1 : 0);
  EXPECT_EQ(game.seen().afterRecord.side, c.swapped ? 2 : 1);
  if (!c.swapped) {
    const std::shared_ptr<ScreenModel> fresh = newGameScreen(false);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(sameScreen(after, *fresh, solo::kSideRow));
  }
  EXPECT_EQ(rowOf(after, 24), "") << "the end's prompt stayed";
  EXPECT_EQ(rowOf(after, solo::kSideRow), std::string(c.swapped ? "你执×" : "你执○") +
                                              "  normal   " + scoreText(c.ending.score) +
                                              "   [h]提示");
  EXPECT_EQ(rowOf(after, solo::kChoicesRow), "");
  EXPECT_TRUE(game.computer().score() == c.ending.score);
}

INSTANTIATE_TEST_SUITE_P(AfterWinAndDraw, NewGames,
                         ::testing::Values(NewGame{"AfterAWin", kEndings[0], "n", false},
                                           NewGame{"AfterADraw", kEndings[2], "n", false},
                                           NewGame{"SwappedAfterAWin", kEndings[0], "x", true},
                                           NewGame{"SwappedAfterADraw", kEndings[2], "x", true}),
                         [](const auto& info) { return std::string(info.param.name); });

class TakeBackFromTheEnd : public ::testing::TestWithParam<Ending> {};

// u at the end: the person's turn before their last stone, exactly as it was shown (its screen,
// its mark, its line, the game's result no longer counted), and play goes on from there.
TEST_P(TakeBackFromTheEnd, GoesBackIntoPlayBeforeTheLastExchange) {
  const Ending& ending = GetParam();
  GameHarness harness;
  EndingGame game(harness, ending, "u");
  ASSERT_TRUE(game.run()) << harness.screenText();
  ASSERT_TRUE(game.seen().after) << harness.screenText();
  EXPECT_TRUE(sameScreen(*game.seen().after, *game.seen().loadedTurn));
  EXPECT_EQ(game.seen().afterRecord, ending.position());
  EXPECT_TRUE(game.computer().score() == solo::SessionScore{});
}

INSTANTIATE_TEST_SUITE_P(EachEnding, TakeBackFromTheEnd, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

// Three whole games, the person playing at random, n or x after each: the line at each end counts
// every game so far.
TEST(Score, CountsEveryGameOfTheSession) {
  GameHarness harness;
  ComputerPlay play;
  play.level = engine::Level::kEasy;
  play.seed = 21;
  auto random = std::make_shared<std::mt19937>(5);
  solo::SessionScore tally;
  std::vector<std::string> lines;
  const char* next[] = {"n", "x", "q"};
  const solo::ComputerBackend* computer = nullptr;
  SoloGame solo(
      harness, play,
      [&](const ScreenModel&, const SaveRecord& record, bool personsTurn, ScriptedBackend& script) {
        if (!personsTurn) return;
        const std::map<int, std::vector<int>> moves = movesByKeys(record);
        auto move = moves.begin();
        std::advance(move,
                     std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(*random));
        playMove(script, record, move->first);
      },
      [&](const ScreenModel& shown, const SaveRecord& record, ScriptedBackend& script) {
        // Not the last look at the screen, once the program has ended.
        if (computer->state() != solo::TurnState::kGameOver) return;
        const std::string end = rowOf(shown, 23);
        const bool drawn = end.rfind("游戏结束", 0) == 0;
        // x after the second game makes the person player 2 in the third.
        const int persons = lines.size() == 2 ? 2 : 1;
        tally.count(drawn                    ? solo::Ending::kDrawn
                    : record.side == persons ? solo::Ending::kFirstWon
                                             : solo::Ending::kSecondWon);
        lines.push_back(rowOf(shown, solo::kSideRow));
        const std::string score = scoreText(tally);
        EXPECT_EQ(lines.back().substr(lines.back().size() - score.size()), score) << lines.back();
        script.then(next[lines.size() - 1]);
      });
  computer = &solo.computer();
  ASSERT_TRUE(solo.run()) << harness.screenText();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(solo.computer().score() == tally);
}

}  // namespace
}  // namespace quelmora::testing
