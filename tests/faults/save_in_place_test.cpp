// Saves whose folder takes no new file while the save itself may be written: the save is written
// over the old one in place (the same file, its mode and owner as they were) and says "已保存！".
// Where the new save cannot be written whole (a file size limit, a full disk), the old one stays
// byte for byte and the game says "保存失败"; a save the player may not write is never touched. A
// folder that takes new files keeps the atomic replacement by a new file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "disk_faults.h"
#include "file_call_faults.h"
#include "forked_child.h"
#include "game_harness.h"
#include "stone_and_save.h"

namespace quelmora::testing {
namespace {

constexpr char kSave[] = "gameData.txt";
// Keeps the disk full; no part of what a save leaves.
constexpr char kFiller[] = "filler";

// The previous save with LF line ends: a save edited elsewhere, 4 bytes shorter than the new one.
std::string previousSaveWithLineFeeds() {
  std::string bytes;
  for (char c : previousSave())
    if (c != '\r') bytes += c;
  return bytes;
}

void putSave(const std::string& bytes, uid_t owner, gid_t group, mode_t mode) {
  if (!(std::ofstream(kSave, std::ios::binary) << bytes))
    throw std::runtime_error("write the save");
  if (::chown(kSave, owner, group) != 0 || ::chmod(kSave, mode) != 0) {
    throw std::runtime_error("give the save its owner and mode");
  }
}

// The working directory: nobody's, but with no write permission for anyone.
void folderOfNobodyWithoutWrites() {
  if (::chown(".", nobodyUser(), nobodyGroup()) != 0 || ::chmod(".", 0555) != 0) {
    throw std::runtime_error("make the folder read-only");
  }
}

// Each prepares the working directory as root, in the child, umask 022. Returns how the folder
// refuses new files, beginning with "unavailable: " when this machine cannot bring it about.

std::string readOnlyFolder() {
  putSave(previousSave(), nobodyUser(), nobodyGroup(), 0644);
  folderOfNobodyWithoutWrites();
  return "a folder of mode 0555, the game as nobody";
}
std::string readOnlyFolderPrivateSave() {
  putSave(previousSave(), nobodyUser(), nobodyGroup(), 0600);
  folderOfNobodyWithoutWrites();
  return "a folder of mode 0555, the game as nobody";
}
// root's save, which nobody may write through its group only.
std::string readOnlyFolderSaveOfTheGroup() {
  putSave(previousSave(), ::geteuid(), nobodyGroup(), 0664);
  folderOfNobodyWithoutWrites();
  return "a folder of mode 0555, the game as nobody";
}
// A shared folder: anyone may create files, but not rename over another user's.
std::string stickyFolderSaveOfAnother() {
  putSave(previousSave(), ::geteuid(), ::getegid(), 0666);
  if (::chmod(".", 01777) != 0) throw std::runtime_error("make the folder sticky");
  return "a sticky folder of mode 1777 and root's save, the game as nobody";
}
std::string readOnlyMountWritableSave() {
  putSave(previousSave(), ::geteuid(), ::getegid(), 0644);
  const std::string whyNot = mountReadOnlyWithWritableFile(kSave);
  if (!whyNot.empty()) return "unavailable: " + whyNot;
  return "a read-only bind mount of the folder, the save mounted writable on its own (EROFS)";
}
std::string writableFolder() {
  putSave(previousSave(), nobodyUser(), nobodyGroup(), 0644);
  if (::chown(".", nobodyUser(), nobodyGroup()) != 0) throw std::runtime_error("chown");
  return "the player's own folder";
}
// A file system that cannot reserve room: the bytes past the old end are written as zeros first.
std::string readOnlyFolderWithoutReservation() {
  putSave(previousSaveWithLineFeeds(), nobodyUser(), nobodyGroup(), 0644);
  folderOfNobodyWithoutWrites();
  refuseRoomReservation();
  return "a folder of mode 0555, the game as nobody, no room reservation";
}
std::string readOnlyFolderReadOnlySave() {
  putSave(previousSave(), nobodyUser(), nobodyGroup(), 0444);
  folderOfNobodyWithoutWrites();
  return "a folder of mode 0555 and a save of mode 0444, the game as nobody";
}
std::string readOnlyFolderFileSizeLimit() {
  readOnlyFolder();
  // Ignored, SIGXFSZ would not end the game; a write past the limit stops part-way.
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit = {64, 64};
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit");
  return "a folder of mode 0555, the game as nobody, RLIMIT_FSIZE of 64 bytes";
}
// A one-page tmpfs, made full by a filler beside `save`; its root read-only to nobody.
std::string readOnlyFullDisk(const std::string& save) {
  const std::string whyNot = mountTmpfs(::sysconf(_SC_PAGESIZE) * (save.empty() ? 1 : 2));
  if (!whyNot.empty()) return "unavailable: " + whyNot;
  putSave(save, nobodyUser(), nobodyGroup(), 0644);
  fillDisk(kFiller);
  folderOfNobodyWithoutWrites();
  return "a full tmpfs in a private mount namespace, its root of mode 0555, the game as nobody";
}
// The save's page is there: the new save, as long, needs no more room.
std::string readOnlyFullDiskRoomForTheSave() {
  return readOnlyFullDisk(previousSave());
}
// An empty save (left by an editor, say) needs a page the disk does not have.
std::string readOnlyFullDiskEmptySave() {
  return readOnlyFullDisk("");
}
std::string readOnlyFullDiskEmptySaveWithoutReservation() {
  refuseRoomReservation();
  return readOnlyFullDisk("") + ", no room reservation";
}

// The test's own user (root, where every case runs), or nobody.
enum class Player { kTester, kNobody };
enum class SaveFile { kSameFile, kNewFile };

struct InPlaceCase {
  const char* name;
  std::string (*prepare)();
  Player player;
  bool saves;
  const char* contents;  // gameData.txt afterwards, as listTree shows it
  SaveFile file;         // whether gameData.txt afterwards is the file that was there before
  unsigned mode;         // its permission bits, owner and group afterwards
  bool ownedByNobody;
  bool groupNobody;
};

void PrintTo(const InPlaceCase& c, std::ostream* out) {
  *out << c.name;
}

constexpr Player kTester = Player::kTester;
constexpr Player kNobody = Player::kNobody;
constexpr SaveFile kSame = SaveFile::kSameFile;
constexpr SaveFile kNew = SaveFile::kNewFile;
constexpr char kNewSave[] = "<new save>";
constexpr char kPreviousSave[] = "<previous save>";

// clang-format off
const InPlaceCase kInPlaceCases[] = {
    // name                                prepare                            player   saves
    //     contents after   file   mode   owner, group nobody
    // Written in place.
    {"ReadOnlyFolder",                     readOnlyFolder,                    kNobody, true,
         kNewSave,      kSame, 0644, true,  true},
    {"ReadOnlyFolderPrivateSave",          readOnlyFolderPrivateSave,         kNobody, true,
         kNewSave,      kSame, 0600, true,  true},
    {"ReadOnlyFolderSaveOfTheGroup",       readOnlyFolderSaveOfTheGroup,      kNobody, true,
         kNewSave,      kSame, 0664, false, true},
    {"StickyFolderSaveOfAnother",          stickyFolderSaveOfAnother,         kNobody, true,
         kNewSave,      kSame, 0666, false, false},
    {"ReadOnlyMountWritableSave",          readOnlyMountWritableSave,         kTester,   true,
         kNewSave,      kSame, 0644, false, false},
    {"ReadOnlyFolderWithoutReservation",   readOnlyFolderWithoutReservation,  kNobody, true,
         kNewSave,      kSame, 0644, true,  true},
    {"FullDiskRoomForTheSave",             readOnlyFullDiskRoomForTheSave,    kNobody, true,
         kNewSave,      kSame, 0644, true,  true},
    // Replaced by a new file where the folder allows.
    {"WritableFolder",                     writableFolder,                    kNobody, true,
         kNewSave,      kNew,  0644, true,  true},
    // Refused, the old save as it was.
    {"ReadOnlyFolderReadOnlySave",         readOnlyFolderReadOnlySave,        kNobody, false,
         kPreviousSave, kSame, 0444, true,  true},
    {"ReadOnlyFolderFileSizeLimit",        readOnlyFolderFileSizeLimit,       kNobody, false,
         kPreviousSave, kSame, 0644, true,  true},
    {"FullDiskEmptySave",                  readOnlyFullDiskEmptySave,         kNobody, false,
         "",            kSame, 0644, true,  true},
    {"FullDiskEmptySaveWithoutReservation", readOnlyFullDiskEmptySaveWithoutReservation, kNobody,
         false, "",     kSame, 0644, true,  true},
};
// clang-format on

ino_t inodeOf(const char* name) {
  struct stat status = {};
  return ::lstat(name, &status) == 0 ? status.st_ino : 0;
}

class SaveInPlaceTest : public ::testing::TestWithParam<InPlaceCase> {};

TEST_P(SaveInPlaceTest, WritesTheSaveThatCanBeWrittenAndKeepsTheOneThatCannot) {
  const InPlaceCase& c = GetParam();
  const std::string noNobody = nobodyUnavailable();
  if (c.player == Player::kNobody && !noNobody.empty()) GTEST_SKIP() << noNobody;
  GameHarness game;
  ChildReport report = runInChild([&] {
    ::umask(022);
    const std::string mechanism = c.prepare();
    if (mechanism.rfind("unavailable: ", 0) == 0) return ChildReport{{"mechanism", mechanism}};
    if (c.player == Player::kNobody) becomeNobody();
    const ino_t before = inodeOf(kSave);
    ChildReport played = playStoneAndSave(game);
    played["mechanism"] = mechanism;
    played["file"] = inodeOf(kSave) == before ? "same" : "new";
    played["owner"] = modeAndOwner(kSave);
    addTree(played, ".");
    played.erase(std::string("file ") + kFiller);
    return played;
  });
  ASSERT_EQ(report.count("error"), 0u) << report["error"];
  if (report["mechanism"].rfind("unavailable: ", 0) == 0) GTEST_SKIP() << report["mechanism"];
  std::cerr << "[ mechanism ] " << report["mechanism"] << '\n';

  EXPECT_EQ(playOutcome(report), expectedPlayOutcome(c.saves));
  EXPECT_EQ(treeIn(report), (ChildReport{{kSave, c.contents}})) << "no temporary file left";
  EXPECT_EQ(report["file"], c.file == kSame ? "same" : "new");
  EXPECT_EQ(report["owner"], modeAndOwner(c.mode, c.ownedByNobody ? nobodyUser() : ::geteuid(),
                                          c.groupNobody ? nobodyGroup() : ::getegid()));
}

INSTANTIATE_TEST_SUITE_P(Folders, SaveInPlaceTest, ::testing::ValuesIn(kInPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelmora::testing
