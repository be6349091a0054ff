// The computer at the keys, in-process: the game's own code on the scripted back end, with the
// computer between it and the script. Every key the game reads is checked against the referee
// (the screen it leads to, and every turn a position a game can reach). The computer plays itself
// to a win or a draw at every level; it answers a person's moves; the person's q and s act while
// it thinks, and other keys typed then never reach the game.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "computer_backend.h"
#include "console_device.h"
#include "game_harness.h"
#include "play_watcher.h"
#include "referee_moves.h"
#include "screen_text.h"

namespace quelmora::testing {
namespace {

using solo::ComputerBackend;
using solo::ComputerPlay;
using termconsole::KeyCodes;
namespace keys = termconsole::keys;

ComputerPlay computerPlays(engine::Level level, bool first, bool second, std::uint64_t seed) {
  ComputerPlay play;
  play.level = level;
  play.playsFirst = first;
  play.playsSecond = second;
  play.seed = seed;
  return play;
}

// Stands between the console and the computer: checks each screen the game presents against the
// referee, keeps the keys the game read, and gives the person's keys to the script when the
// screen asks the person for one.
class WatchedGame final : public termconsole::ConsoleBackend {
 public:
  // What the person types when the screen shows `turn`'s player to move (the computer's turns
  // included), before the game reads its next key.
  using Person = std::function<void(const SaveRecord& turn, bool computers,
                                    termconsole::ScriptedBackend& script)>;

  WatchedGame(GameHarness& game, const ComputerPlay& play, Person person)
      : game_(game),
        play_(play),
        computer_(game.keys(), played_, play),
        person_(std::move(person)) {
    game.keys().then("1");
    termconsole::Console::instance().useBackend(this);
  }

  void present(const termconsole::ScreenModel& screen) override {
    if (violation_.empty() && !keysRead_.empty()) {
      const std::string fault =
          keysRead_.size() == 1 ? watcher_.first(screen) : watcher_.after(keysRead_.back(), screen);
      if (!fault.empty()) {
        violation_ = "after key " + std::to_string(keysRead_.size()) + ": " + fault + "\n" +
                     termconsole::screenText(screen);
      }
      if (fault.empty() && watcher_.saved() &&
          game_.readFile("gameData.txt") != saveText(watcher_.referee().record())) {
        violation_ = "the save holds another record than the referee's";
      }
    }
    const Referee& referee = watcher_.referee();
    if (game_.keys().keysLeft() == 0 && !keysRead_.empty()) {
      if (!violation_.empty()) {
        game_.keys().then("q");  // the game went astray: ended here, the test says why
      } else if (referee.end() != Referee::End::kNone) {
        game_.keys().then("q");  // at the end prompt, the key that ends the program
      } else {
        const int side = referee.record().side;
        person_(referee.record(), side == 1 ? play_.playsFirst : play_.playsSecond, game_.keys());
      }
    }
    computer_.present(screen);
  }

  KeyCodes readKey() override {
    keysRead_.push_back(computer_.readKey());
    return keysRead_.back();
  }

  // The game the computer plays in: the one to run.
  Game& played() { return played_; }
  const std::string& violation() const { return violation_; }
  const Referee& referee() const { return watcher_.referee(); }
  const std::vector<KeyCodes>& keysRead() const { return keysRead_; }

 private:
  GameHarness& game_;
  Game played_;
  ComputerPlay play_;
  ComputerBackend computer_;
  Person person_;
  PlayWatcher watcher_;
  std::vector<KeyCodes> keysRead_;
  std::string violation_;
};

// The person plays a random move a player could make, by its keys.
WatchedGame::Person randomPerson(unsigned seed) {
  auto random = std::make_shared<std::mt19937>(seed);
  return [random](const SaveRecord& turn, bool computers, termconsole::ScriptedBackend& script) {
    if (computers) return;
    const std::map<int, std::vector<int>> moves = movesByKeys(turn);
    auto move = moves.begin();
    std::advance(move, std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(*random));
    for (std::size_t i = 0; i < move->second.size(); i += 2) {
      script.then(KeyCodes{{move->second[i], move->second[i + 1]}, 2});
    }
    script.then(keys::kEnter);
  };
}

int stonesOf(const SaveRecord& record) {
  int stones = 0;
  for (const auto& row : record.stateNum) {
    for (int count : row) stones += count;
  }
  return stones;
}

class ComputerPlaysItself : public ::testing::TestWithParam<engine::Level> {};

TEST_P(ComputerPlaysItself, ToAWinOrADrawByMovesAPlayerCouldMake) {
  GameHarness game;
  WatchedGame watched(game, computerPlays(GetParam(), true, true, 18), randomPerson(0));
  ASSERT_TRUE(game.run(watched.played())) << game.screenText();
  ASSERT_EQ(watched.violation(), "");
  EXPECT_TRUE(watched.referee().end() == Referee::End::kWon ||
              watched.referee().end() == Referee::End::kDrawn)
      << game.screenText();
  EXPECT_EQ(game.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, ComputerPlaysItself, ::testing::ValuesIn(engine::kLevels),
                         [](const auto& info) { return std::string(engine::nameOf(info.param)); });

TEST(ComputerAtKeys, AnswersEachOfThePersonsMovesOnEitherSide) {
  for (const bool computerFirst : {false, true}) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
      GameHarness game;
      WatchedGame watched(
          game, computerPlays(engine::Level::kNormal, computerFirst, !computerFirst, seed),
          randomPerson(seed));
      ASSERT_TRUE(game.run(watched.played())) << game.screenText();
      ASSERT_EQ(watched.violation(), "") << "seed " << seed;
      EXPECT_NE(watched.referee().end(), Referee::End::kQuit) << game.screenText();
    }
  }
}

// The person presses s and q while the computer thinks over its first move: the game saves the
// position the computer was given and ends, without the computer's stone.
TEST(ComputerAtKeys, SaveAndQuitActWhileItThinks) {
  GameHarness game;
  bool typed = false;
  WatchedGame watched(
      game, computerPlays(engine::Level::kExpert, false, true, 1),
      [&](const SaveRecord& turn, bool computers, termconsole::ScriptedBackend& script) {
        if (!computers) return randomPerson(1)(turn, computers, script);
        if (!typed) script.then("sq");
        typed = true;
      });
  ASSERT_TRUE(game.run(watched.played())) << game.screenText();
  ASSERT_EQ(watched.violation(), "");
  EXPECT_EQ(watched.referee().end(), Referee::End::kQuit);
  EXPECT_EQ(stonesOf(watched.referee().record()), 1);
  EXPECT_EQ(game.readFile("gameData.txt"), saveText(watched.referee().record()));
}

// Keys typed while the computer plays are dropped, not kept for the person's next turn.
TEST(ComputerAtKeys, OtherKeysTypedWhileItPlaysNeverReachTheGame) {
  GameHarness game;
  int typed = 0;
  auto person = randomPerson(2);
  WatchedGame watched(
      game, computerPlays(engine::Level::kEasy, false, true, 2),
      [&](const SaveRecord& turn, bool computers, termconsole::ScriptedBackend& script) {
        if (!computers) return person(turn, computers, script);
        if (++typed <= 5) script.then({keys::kLeft, keys::kUp}).then("x1").then(keys::kEnter);
      });
  ASSERT_TRUE(game.run(watched.played())) << game.screenText();
  ASSERT_EQ(watched.violation(), "");
  ASSERT_GT(typed, 5);
  // The menu's 1 is the first key; no x or 1 after it.
  for (std::size_t i = 1; i < watched.keysRead().size(); ++i) {
    const KeyCodes& key = watched.keysRead()[i];
    EXPECT_FALSE(key.count == 1 && (key.codes[0] == 'x' || key.codes[0] == '1'))
        << "key " << i << ", typed while the computer played, reached the game";
  }
}

}  // namespace
}  // namespace quelmora::testing
