// Many whole games played by random keys. After every key the screen must show what the referee,
// the tests' model of the rules, says that key leads to, and every position of a turn must be one
// that a game can reach; every game must end in a win or a draw. Each turn starts with a save, and
// random keys save too, after the cursor has moved (in free choice, into other grids as well):
// every save must hold the referee's record and leave no other file, and every file saved must load
// back into the same position, which saved again gives the same bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "game_rules.h"
#include "play_helpers.h"
#include "play_watcher.h"

namespace quelmora::testing {
namespace {

using namespace termconsole::keys;

// The games run in shards of their own, which the test runner can run side by side.
constexpr unsigned kShards = 4;
constexpr unsigned kGamesPerShard = 50;
// Far more keys than any game needs; a game still going after this many never ends.
constexpr std::size_t kKeyLimit = 20000;

int stonesOf(const SaveRecord& record) {
  int stones = 0;
  for (const auto& row : record.stateNum) {
    for (int count : row) stones += count;
  }
  return stones;
}

// Plays one game by random keys, handing each key out as the game asks for it, and checks the
// screen (and the save file, after s) before each one. The first fault stops the game.
class RandomGame {
 public:
  RandomGame(GameHarness& game, unsigned seed) : game_(game), random_(seed) {
    game.keys().onPresent([this](const termconsole::ScreenModel& screen) { onKey(screen); });
  }

  const std::string& violation() const { return violation_; }
  bool ended() const { return ended_; }
  std::size_t keys() const { return keys_; }
  const std::set<std::string>& saves() const { return saves_; }
  // Saves made in free choice with the cursor in another grid than the one the turn started in.
  int savesAcrossGrids() const { return savesAcrossGrids_; }

 private:
  void onKey(const termconsole::ScreenModel& screen) {
    if (!violation_.empty() || ended_) return;  // stopped, or the program's last present
    std::string fault;
    if (keys_ == 1) fault = watcher_.first(screen);
    if (keys_ > 1) fault = watcher_.after(lastKey_, screen);
    if (fault.empty() && watcher_.saved()) fault = checkSave();
    if (!fault.empty()) {
      violation_ = "after key " + std::to_string(keys_) + ": " + fault + "\n" +
                   termconsole::screenText(screen);
      return;
    }
    if (keys_ == kKeyLimit) return;  // the script runs out and the test sees the game unended
    handOutKey();
  }

  void handOutKey() {
    const SaveRecord& record = watcher_.referee().record();
    const bool turnStarts = keys_ == 1 || stonesOf(record) != stonesAtLastKey_;
    if (turnStarts) turnGrid_ = {record.gridRow, record.gridColumn};
    stonesAtLastKey_ = stonesOf(record);
    ++keys_;
    if (keys_ == 1) return give(character('1'));
    if (watcher_.referee().end() != Referee::End::kNone) {
      ended_ = true;
      return give(character('z'));  // the key that ends the prompt
    }
    if (turnStarts) return give(character('s'));
    static const termconsole::KeyCodes arrows[] = {kUp, kDown, kLeft, kRight};
    // Keys that a turn ignores; q alone is left out, as it ends the game.
    static const termconsole::KeyCodes others[] = {character('x'), character('S'), character('Q'),
                                                   character('1'), kEscape,        {{224, 71}, 2},
                                                   {{0, 59}, 2}};
    const unsigned roll = random_() % 100;
    if (roll < 50) return give(arrows[random_() % 4]);
    if (roll < 90) return give(kEnter);
    if (roll < 95) return give(character('s'));
    give(others[random_() % (sizeof others / sizeof others[0])]);
  }

  void give(termconsole::KeyCodes key) {
    lastKey_ = key;
    game_.keys().then(key);
  }

  // The save holds the referee's record, and the save left no other file behind.
  std::string checkSave() {
    const SaveRecord& record = watcher_.referee().record();
    const std::string saved = game_.readFile(kSaveFile);
    if (saved != saveText(record)) return "the save file holds another record:\n" + saved;
    for (const auto& entry : std::filesystem::directory_iterator(game_.directory())) {
      if (entry.path().filename() != kSaveFile) return "a save left " + entry.path().string();
    }
    saves_.insert(saved);
    const Cell grid = {record.gridRow, record.gridColumn};
    if (record.limit == 0 && !(grid == turnGrid_)) ++savesAcrossGrids_;
    return "";
  }

  GameHarness& game_;
  std::mt19937 random_;
  PlayWatcher watcher_;
  std::size_t keys_ = 0;
  termconsole::KeyCodes lastKey_ = character('1');
  int stonesAtLastKey_ = 0;
  Cell turnGrid_ = {1, 1};
  bool ended_ = false;
  std::string violation_;
  std::set<std::string> saves_;
  int savesAcrossGrids_ = 0;
};

// Where the games run: memory-backed when the system has such a place, since every save is
// flushed to disk and these games save often.
std::filesystem::path gamesDirectory() {
  std::error_code error;
  const std::filesystem::path memory = "/dev/shm";
  if (std::filesystem::is_directory(memory, error) && access(memory.c_str(), W_OK) == 0) {
    return memory;
  }
  return std::filesystem::temp_directory_path();
}

class RandomGames : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomGames, KeepTheRulesEndInAWinOrADrawAndEverySaveLoadsBack) {
  const std::filesystem::path directory = gamesDirectory();
  int wins = 0;
  int draws = 0;
  int savesAcrossGrids = 0;
  std::set<std::string> saves;
  const unsigned firstSeed = GetParam() * kGamesPerShard + 1;
  for (unsigned seed = firstSeed; seed < firstSeed + kGamesPerShard; ++seed) {
    GameHarness game(directory);
    RandomGame player(game, seed);
    const bool returned = game.run();
    ASSERT_TRUE(player.violation().empty()) << "seed " << seed << ", " << player.violation();
    ASSERT_TRUE(returned && player.ended())
        << "seed " << seed << ": no end after " << player.keys() << " keys\n"
        << game.screenText();
    ASSERT_EQ(game.exitCode(), 0) << "seed " << seed;
    ASSERT_EQ(game.keys().keysLeft(), 0u) << "seed " << seed;
    (game.textAt(0, 23, 10) == "Game Over!" ? wins : draws) += 1;
    savesAcrossGrids += player.savesAcrossGrids();
    saves.insert(player.saves().begin(), player.saves().end());
  }
  // Random play reaches both ends of a game, and saves after crossing into other grids.
  EXPECT_GT(wins, 0);
  EXPECT_GT(draws, 0);
  EXPECT_GT(savesAcrossGrids, 0);
  std::cerr << "[ saves     ] " << saves.size() << " different records, " << savesAcrossGrids
            << " in free choice away from the turn's first grid\n";

  GameHarness game(directory);
  for (const std::string& saved : saves) {
    game.writeFile(kSaveFile, saved);
    game.keys().then("0").then("s").then("q");
    ASSERT_TRUE(game.run()) << "refused:\n" << saved << "\n" << game.screenText();
    const std::optional<SaveRecord> record = parseSaveText(saved);
    ASSERT_TRUE(record);
    ASSERT_EQ(unreachable(*record), "") << saved;
    ASSERT_EQ(screenMismatch(*record, game.screen()), "") << saved << "\n" << game.screenText();
    ASSERT_EQ(game.readFile(kSaveFile), saved);
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomGames, ::testing::Range(0u, kShards));

}  // namespace
}  // namespace quelmora::testing
