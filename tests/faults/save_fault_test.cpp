// Saves on failing disks: a failed save says "保存失败", leaves the previous save byte for byte as
// it was and no temporary file behind, and the same player goes on; a healthy disk for contrast.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "board_reader.h"
#include "forked_child.h"
#include "disk_faults.h"
#include "game_harness.h"
#include "save_record.h"

namespace quelmora::testing {
namespace {

using namespace termconsole::keys;

constexpr char kSaved[] = "已保存！";
constexpr char kSaveFailed[] = "保存失败";
constexpr char kFilePrefix[] = "file ";

// A save from an earlier game: one stone each, player 1 bound to grid (0, 0).
std::string previousSave() {
  SaveRecord record;
  record.stones(1, 1, "x.. .o. ...").cursor(0, 0, 1, 1);
  record.limit = 1;
  return saveText(record);
}

// What the keys "1", Enter, "s" save: player 1's stone in the centre, player 2 bound to it.
std::string newSave() {
  SaveRecord record;
  record.stones(1, 1, "... .o. ...").cursor(1, 1, 1, 1);
  record.limit = 1;
  record.side = 2;
  return saveText(record);
}

struct SaveCase {
  const char* name;
  DiskFault fault;
  bool withPreviousSave;
  bool saves;  // whether the save goes through
};

// Failure messages name the case rather than dumping its bytes.
void PrintTo(const SaveCase& saveCase, std::ostream* out) {
  *out << saveCase.name;
}

const SaveCase kSaveCases[] = {
    {"HealthyDisk", DiskFault::kNone, true, true},
    {"DirectoryRefusesWrites", DiskFault::kDirectoryRefusesWrites, true, false},
    {"SaveNameIsADirectory", DiskFault::kSaveNameIsDirectory, false, false},
    {"DiskFillsUp", DiskFault::kDiskFull, true, false},
    {"FileSizeLimitCutsTheWrite", DiskFault::kFileSizeLimit, true, false},
};

// Runs in the child: breaks the disk, plays a stone, saves and quits, and reports the message
// field, the status line and every entry of the working directory with its contents.
ChildReport playStoneAndSave(GameHarness& game, const SaveCase& saveCase) {
  ChildReport report;
  report["mechanism"] = breakDisk(saveCase.fault, saveCase.withPreviousSave ? previousSave() : "");
  game.keys().then("1").then(kEnter).then("s").then("q");
  report["finished"] = game.run() ? "yes" : "no";
  report["message"] = game.textAt(32, 25, 8);
  const auto status = readStatusLine(game.screen());
  report["status"] = !status               ? "no status line"
                     : status->player != 2 ? "player " + std::to_string(status->player)
                     : status->bound       ? "player 2, bound"
                                           : "player 2, free";
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory()) {
      const auto inside = std::distance(std::filesystem::directory_iterator(entry.path()), {});
      report[kFilePrefix + name] = "<directory of " + std::to_string(inside) + " entries>";
    } else {
      report[kFilePrefix + name] = game.readFile(name);
    }
  }
  return report;
}

ChildReport filesOf(const ChildReport& report) {
  ChildReport files;
  for (const auto& [key, value] : report) {
    if (key.rfind(kFilePrefix, 0) == 0) files[key.substr(sizeof kFilePrefix - 1)] = value;
  }
  return files;
}

class SaveOnDisk : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveOnDisk, ReportsTheOutcomeKeepsThePreviousSaveAndPlaysOn) {
  const SaveCase& saveCase = GetParam();
  GameHarness game;
  ChildReport report = runInChild([&] { return playStoneAndSave(game, saveCase); });
  ASSERT_EQ(report.count("error"), 0u) << report["error"];
  RecordProperty("mechanism", report["mechanism"]);
  std::cerr << "[ mechanism ] " << report["mechanism"] << '\n';

  EXPECT_EQ(report["finished"], "yes");
  EXPECT_EQ(report["message"], saveCase.saves ? kSaved : kSaveFailed);
  EXPECT_EQ(report["status"], "player 2, bound");

  // The whole directory: the save (new or previous, byte for byte) and no temporary file.
  const ChildReport expectedFiles = saveCase.saves ? ChildReport{{"gameData.txt", newSave()}}
                                    : saveCase.withPreviousSave
                                        ? ChildReport{{"gameData.txt", previousSave()}}
                                        : ChildReport{{"gameData.txt", "<directory of 0 entries>"}};
  EXPECT_EQ(filesOf(report), expectedFiles);
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveOnDisk, ::testing::ValuesIn(kSaveCases),
                         [](const ::testing::TestParamInfo<SaveCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace quelmora::testing
