// Saves on failing disks: a failed save says "保存失败", leaves the previous save byte for byte as
// it was, with its mode, and no temporary file behind, and the same player goes on; a healthy
// disk for contrast.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "disk_faults.h"
#include "forked_child.h"
#include "game_harness.h"
#include "stone_and_save.h"

namespace quelmora::testing {
namespace {

struct SaveCase {
  const char* name;
  DiskFault fault;
  bool withPreviousSave;
  bool saves;     // whether the save goes through
  unsigned mode;  // of gameData.txt afterwards
};

// Failure messages name the case rather than dumping its bytes.
void PrintTo(const SaveCase& saveCase, std::ostream* out) {
  *out << saveCase.name;
}

// clang-format off
const SaveCase kSaveCases[] = {
    // name                       fault                              previous  saves  mode after
    {"HealthyDisk",               DiskFault::kNone,                   true,     true,  0644},
    {"DirectoryRefusesWrites",    DiskFault::kDirectoryRefusesWrites, true,     false, 0644},
    {"SaveNameIsADirectory",      DiskFault::kSaveNameIsDirectory,    false,    false, 0755},
    {"DiskFillsUp",               DiskFault::kDiskFull,               true,     false, 0644},
    {"FileSizeLimitCutsTheWrite", DiskFault::kFileSizeLimit,          true,     false, 0644},
    {"SaveFileIsWriteProtected",  DiskFault::kFileWriteProtected,     true,     false, 0444},
    {"ReadOnlyFileSystem",        DiskFault::kReadOnlyFileSystem,     true,     false, 0644},
};
// clang-format on

class SaveOnDisk : public ::testing::TestWithParam<SaveCase> {};

// The child breaks the disk, plays a stone, saves and quits, and reports the message field, the
// status line, the mode of gameData.txt and every entry of the working directory.
TEST_P(SaveOnDisk, ReportsTheOutcomeKeepsThePreviousSaveAndPlaysOn) {
  const SaveCase& saveCase = GetParam();
  GameHarness game;
  ChildReport report = runInChild([&] {
    ::umask(022);
    const std::string mechanism =
        breakDisk(saveCase.fault, saveCase.withPreviousSave ? previousSave() : "");
    if (mechanism.rfind("unavailable: ", 0) == 0) return ChildReport{{"mechanism", mechanism}};
    ChildReport played = playStoneAndSave(game);
    played["mechanism"] = mechanism;
    played["mode"] = modeAndOwner(game.path("gameData.txt")).substr(0, 4);
    addTree(played, game.directory());
    return played;
  });
  ASSERT_EQ(report.count("error"), 0u) << report["error"];
  if (report["mechanism"].rfind("unavailable: ", 0) == 0) GTEST_SKIP() << report["mechanism"];
  RecordProperty("mechanism", report["mechanism"]);
  std::cerr << "[ mechanism ] " << report["mechanism"] << '\n';

  EXPECT_EQ(playOutcome(report), expectedPlayOutcome(saveCase.saves));
  EXPECT_EQ(report["mode"], modeAndOwner(saveCase.mode, 0, 0).substr(0, 4));

  // The whole directory: the save (new or previous, byte for byte) and no temporary file.
  const ChildReport files = treeIn(report);
  const ChildReport expectedFiles = saveCase.saves ? ChildReport{{"gameData.txt", "<new save>"}}
                                    : saveCase.withPreviousSave
                                        ? ChildReport{{"gameData.txt", "<previous save>"}}
                                        : ChildReport{{"gameData.txt", "<directory>"}};
  EXPECT_EQ(files, expectedFiles);
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveOnDisk, ::testing::ValuesIn(kSaveCases),
                         [](const ::testing::TestParamInfo<SaveCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace quelmora::testing
