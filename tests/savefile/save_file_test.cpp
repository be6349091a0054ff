// The save file through its public face: the bytes written for a record (as the tests' own writer
// has them), files read back into the same record however their numbers are laid out, and every
// file that is not a save of a position play reaches refused as damaged, the record untouched.
// A save goes through a symbolic link to the file it names, and one that cannot be written leaves
// the old file as it was. No way through a load or a save leaves a file open.
#include "save_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "disk_faults.h"
#include "durable_file.h"
#include "forked_child.h"
#include "save_record.h"
#include "scratch_directory.h"

namespace quelmora::testing {
namespace {

constexpr char kName[] = "gameData.txt";

saved_game::Record recordOf(const SaveRecord& fixture) {
  saved_game::Record record;
  record.lPos = {static_cast<short>(fixture.cursorRow), static_cast<short>(fixture.cursorColumn)};
  record.state = {static_cast<short>(fixture.gridRow), static_cast<short>(fixture.gridColumn)};
  record.limit = fixture.limit;
  record.side = fixture.side;
  for (int i = 0; i < 81; ++i) {
    (&record.board[0][0][0][0])[i] = (&fixture.board[0][0][0][0])[i];
    (&record.block_color[0][0][0][0])[i] = (&fixture.blockColor[0][0][0][0])[i];
  }
  for (int i = 0; i < 9; ++i) {
    (&record.winside[0][0])[i] = (&fixture.winside[0][0])[i];
    (&record.stateNum[0][0])[i] = (&fixture.stateNum[0][0])[i];
  }
  return record;
}

std::string contents(const char* name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void write(const char* name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

bool sameRecord(const saved_game::Record& a, const saved_game::Record& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Positions with a cursor moved off its turn's start, won lines of both players, a full grid, and
// free choice.
SaveRecord midGame() {
  return SaveRecord()
      .grids("..3 .2. 1..")
      .stones(0, 0, "ox. .o. x..")
      .turn(1, false)
      .cursor(0, 1, 2, 0)
      .balanced();
}

TEST(SaveFile, WritesTheTextOfTheRecordAndReadsItBack) {
  ScratchDirectory directory;
  for (const SaveRecord& fixture : {SaveRecord(), midGame()}) {
    const saved_game::Record record = recordOf(fixture);
    ASSERT_TRUE(save_file::save(kName, record));
    EXPECT_EQ(contents(kName), saveText(fixture));
    saved_game::Record loaded;
    ASSERT_EQ(save_file::load(kName, loaded), save_file::LoadOutcome::kLoaded);
    EXPECT_TRUE(sameRecord(loaded, record)) << fixture;
  }
  EXPECT_EQ(contents(kName).size(), saveText(midGame()).size());
  EXPECT_EQ(saveText(SaveRecord()).size(), 379u);
}

// However the numbers are laid out, the same record; anything after the 186th is never read.
TEST(SaveFile, ReadsTheNumbersWhateverTheirLayout) {
  ScratchDirectory directory;
  const std::string text = saveText(midGame());
  std::string oneLine = text;
  std::string onePerLine;
  std::istringstream numbers(text);
  for (std::string number; numbers >> number;) onePerLine += number + "\n";
  for (char& c : oneLine) c = c == '\r' || c == '\n' ? ' ' : c;
  for (const std::string& layout : {oneLine, onePerLine, "\t" + text + " trailing words"}) {
    write(kName, layout);
    saved_game::Record loaded;
    ASSERT_EQ(save_file::load(kName, loaded), save_file::LoadOutcome::kLoaded) << layout;
    EXPECT_TRUE(sameRecord(loaded, recordOf(midGame())));
  }
}

struct DamagedCase {
  const char* name;
  std::string bytes;
};

void PrintTo(const DamagedCase& c, std::ostream* out) {
  *out << c.name;
}

std::string withValue(int index, const std::string& value) {
  std::istringstream numbers(saveText(SaveRecord()));
  std::string text;
  int i = 0;
  for (std::string number; numbers >> number; ++i) text += (i == index ? value : number) + " ";
  return text;
}

class DamagedSave : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedSave, IsRefusedAndLeavesTheRecordAsItWas) {
  ScratchDirectory directory;
  write(kName, GetParam().bytes);
  saved_game::Record record = recordOf(midGame());
  EXPECT_EQ(save_file::load(kName, record), save_file::LoadOutcome::kDamaged);
  EXPECT_TRUE(sameRecord(record, recordOf(midGame())));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSave,
    ::testing::Values(DamagedCase{"Empty", ""},
                      DamagedCase{"EndsEarly", saveText(SaveRecord()).substr(0, 200)},
                      DamagedCase{"Letters", withValue(40, "x")},
                      DamagedCase{"CursorOutOfRange", withValue(0, "3")},
                      DamagedCase{"NegativeSide", withValue(5, "-1")},
                      DamagedCase{"HugeNumber", withValue(10, "99999999999999999999")},
                      DamagedCase{"StoneWithoutItsCount", withValue(6, "1")},
                      DamagedCase{"LongerThanAnySave",
                                  saveText(SaveRecord()) + std::string(64 * 1024, ' ')}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

TEST(SaveFile, NothingUnderTheNameIsNoFileAndNeverWaitedOn) {
  ScratchDirectory directory;
  saved_game::Record record;
  EXPECT_EQ(save_file::load(kName, record), save_file::LoadOutcome::kNoFile);
  ASSERT_EQ(::mkfifo(kName, 0600), 0);
  EXPECT_EQ(save_file::load(kName, record), save_file::LoadOutcome::kNoFile);
}

TEST(SaveFile, SavesThroughALinkToTheFileItNames) {
  ScratchDirectory directory;
  ASSERT_EQ(::mkdir("saves", 0700), 0);
  ASSERT_EQ(::symlink("saves/kept.txt", kName), 0);
  ASSERT_TRUE(save_file::save(kName, recordOf(midGame())));
  EXPECT_EQ(contents("saves/kept.txt"), saveText(midGame()));
  struct stat link = {};
  ASSERT_EQ(::lstat(kName, &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
}

// As nobody in a folder of theirs, so that the file's mode holds even for a test run as root.
TEST(SaveFile, AFileThePlayerMayNotWriteIsLeftAsItWas) {
  if (const std::string why = nobodyUnavailable(); !why.empty()) GTEST_SKIP() << why;
  ScratchDirectory directory;
  ChildReport report = runInChild([] {
    playAsNobody();
    write(kName, "old");
    if (::chmod(kName, 0444) != 0) throw std::runtime_error("chmod");
    const bool saved = save_file::save(kName, recordOf(midGame()));
    return ChildReport{{"saved", saved ? "yes" : "no"}, {"bytes", contents(kName)}};
  });
  ASSERT_EQ(report.count("error"), 0u) << report["error"];
  EXPECT_EQ(report["saved"], "no");
  EXPECT_EQ(report["bytes"], "old");
}

// The descriptors this process has open.
int openDescriptors() {
  int open = 0;
  for (int fd = 0; fd < 1024; ++fd) open += ::fcntl(fd, F_GETFD) != -1 ? 1 : 0;
  return open;
}

// Loads and saves that end every way they can without a failing disk: each closes what it opened.
TEST(SaveFile, ClosesEveryFileItOpensWhateverTheOutcome) {
  ScratchDirectory directory;
  const std::string text = saveText(midGame());
  saved_game::Record record;
  const int before = openDescriptors();

  EXPECT_EQ(save_file::load(kName, record), save_file::LoadOutcome::kNoFile);
  ASSERT_EQ(::mkfifo(kName, 0600), 0);
  EXPECT_EQ(save_file::load(kName, record), save_file::LoadOutcome::kNoFile);
  EXPECT_FALSE(durable::overwriteInPlace(kName, text.data(), text.size()));
  ASSERT_EQ(::unlink(kName), 0);
  write(kName, text + std::string(64 * 1024, ' '));
  EXPECT_EQ(save_file::load(kName, record), save_file::LoadOutcome::kDamaged);
  write(kName, "1 2 3");
  EXPECT_EQ(save_file::load(kName, record), save_file::LoadOutcome::kDamaged);
  ASSERT_TRUE(save_file::save(kName, recordOf(midGame())));
  EXPECT_EQ(save_file::load(kName, record), save_file::LoadOutcome::kLoaded);
  ASSERT_TRUE(save_file::save(kName, recordOf(SaveRecord())));
  EXPECT_TRUE(durable::overwriteInPlace(kName, text.data(), text.size()));
  ASSERT_EQ(::symlink("first.txt", "link.txt"), 0);
  ASSERT_TRUE(save_file::save("link.txt", recordOf(midGame())));
  EXPECT_FALSE(save_file::save("no-such-folder/gameData.txt", recordOf(midGame())));

  EXPECT_EQ(openDescriptors(), before);
  EXPECT_EQ(contents(kName), text);
  EXPECT_EQ(contents("first.txt"), text);
}

}  // namespace
}  // namespace quelmora::testing
