// Two games in one directory, saving at the same time, many times over. Each save writes a
// temporary file of its own and renames it over the save, so each game's every save goes through
// and says "已保存！"; the file on disk is at every moment one whole save of one of the two games;
// and no temporary file is left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "forked_child.h"
#include "game_harness.h"
#include "save_record.h"
#include "screen_text.h"
#include "stone_and_save.h"

namespace quelmora::testing {
namespace {

using namespace termconsole::keys;

constexpr int kSavesEach = 300;

// Memory-backed when the system has it: fsync costs nothing there, so the saves overlap densely.
std::filesystem::path sharedDirectory() {
  std::error_code error;
  std::filesystem::path base = "/dev/shm";
  if (!std::filesystem::is_directory(base, error) || ::access(base.c_str(), W_OK) != 0) {
    base = std::filesystem::temp_directory_path();
  }
  std::string pattern = (base / "quelmora-shared-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
  return pattern;
}

std::string readWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// In a child: waits for the start signal, then plays `keys` (a stone), saves kSavesEach times in
// `directory` and quits, counting what the message field says after each save.
ChildReport saveMany(const std::filesystem::path& directory, int startSignal,
                     std::initializer_list<termconsole::KeyCodes> keys) {
  GameHarness game;
  std::filesystem::current_path(directory);
  game.keys().then("1").then(keys);
  const std::size_t firstSave = game.keys().keysLeft();
  for (int i = 0; i < kSavesEach; ++i) game.keys().then("s");
  game.keys().then("q");
  int saved = 0;
  int other = 0;
  game.keys().onPresent([&](const termconsole::ScreenModel& screen) {
    const std::size_t read = game.keys().keysRead();  // key read - 1 has just been played
    if (read <= firstSave || read > firstSave + kSavesEach) return;
    (termconsole::cellsText(screen, 32, 25, 8) == kSavedText ? saved : other) += 1;
  });
  char go = 0;
  if (::read(startSignal, &go, 1) != 1) throw std::runtime_error("no start signal");
  ChildReport report;
  report["finished"] = game.run() ? "yes" : "no";
  report["saved"] = std::to_string(saved);
  report["other messages"] = std::to_string(other);
  return report;
}

TEST(ConcurrentSaves, EachGameSavesWholeAndSaysSoTruthfully) {
  const std::filesystem::path directory = sharedDirectory();
  const std::filesystem::path save = directory / "gameData.txt";
  // Game A plays the centre cell, game B the cell right of it.
  const std::string saveA = newSave();
  const std::string saveB =
      saveText(SaveRecord{}.stones(1, 1, "... ..o ...").turn(2, true).cursor(1, 2, 1, 1));
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  ForkedChild a([&] { return saveMany(directory, start[0], {kEnter}); });
  ForkedChild b([&] { return saveMany(directory, start[0], {kRight, kEnter}); });
  ASSERT_EQ(::write(start[1], "go", 2), 2);

  // While both save, the file is never anything but one whole save of one of them.
  int seenA = 0;
  int seenB = 0;
  std::string strange;
  while (a.running() || b.running()) {
    const std::string bytes = readWhole(save);
    if (bytes == saveA) {
      ++seenA;
    } else if (bytes == saveB) {
      ++seenB;
    } else if (!bytes.empty() && strange.empty()) {
      strange = bytes;
    }
  }
  ChildReport reportA = a.wait();
  ChildReport reportB = b.wait();
  ::close(start[0]);
  ::close(start[1]);
  std::cerr << "[ observed  ] the save of A " << seenA << " times, of B " << seenB << " times\n";
  EXPECT_EQ(strange, "") << "a save file that is neither game's whole save";

  for (ChildReport* report : {&reportA, &reportB}) {
    ASSERT_EQ(report->count("error"), 0u) << (*report)["error"];
    EXPECT_EQ((*report)["finished"], "yes");
    EXPECT_EQ((*report)["saved"], std::to_string(kSavesEach));
    EXPECT_EQ((*report)["other messages"], "0");
  }
  const std::string last = readWhole(save);
  EXPECT_TRUE(last == saveA || last == saveB) << last;
  EXPECT_EQ(listTree(directory).size(), 1u) << "a temporary file was left";
  std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace quelmora::testing
