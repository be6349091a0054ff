// Where a save goes. A symbolic link in the save's place is followed: the file it names is replaced
// in its own directory and the link stays. A link whose file does not exist yet creates it there,
// but never over a file that appeared meanwhile. A loop of links or a link to something that is no
// regular file fails the save with nothing written. A replaced save keeps its mode, and its owner
// and group where the game may give them; a new one takes 0644 less the umask.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "disk_faults.h"
#include "file_call_faults.h"
#include "forked_child.h"
#include "game_harness.h"
#include "stone_and_save.h"

namespace quelmora::testing {
namespace {

constexpr char kOwnSave[] = "saves/mine.txt";

void write(const char* name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary);
  if (!(out << bytes)) throw std::runtime_error(std::string("cannot write ") + name);
}

void link(const std::string& target, const char* name) {
  std::filesystem::create_symlink(target, name);
}

void giveToNobody(const char* name, mode_t mode) {
  if (::chown(name, nobodyUser(), nobodyGroup()) != 0 || ::chmod(name, mode) != 0) {
    throw std::runtime_error(std::string("cannot give ") + name + " to nobody");
  }
}

// The ways the save's name may lead, each made in the game's working directory.

// The player's own save in a folder of theirs, named by a link in the game's directory.
void linkIntoAFolder() {
  std::filesystem::create_directory("saves");
  write(kOwnSave, previousSave());
  link(kOwnSave, "gameData.txt");
}
void linkByAbsolutePath() {
  linkIntoAFolder();
  std::filesystem::remove("gameData.txt");
  link((std::filesystem::current_path() / kOwnSave).string(), "gameData.txt");
}
void chainOfLinks() {
  linkIntoAFolder();
  std::filesystem::rename("gameData.txt", "second.txt");
  link("second.txt", "gameData.txt");
}
void linkToAPrivateSave() {
  linkIntoAFolder();
  ::chmod(kOwnSave, 0600);
}
void danglingLink() {
  std::filesystem::create_directory("saves");
  link(kOwnSave, "gameData.txt");
}
void danglingLinkByAbsolutePath() {
  std::filesystem::create_directory("saves");
  link((std::filesystem::current_path() / kOwnSave).string(), "gameData.txt");
}
// Each relative target read from its own link's directory.
void danglingChainOfLinks() {
  std::filesystem::create_directory("saves");
  std::filesystem::create_directory("links");
  link("../saves/mine.txt", "links/second.txt");
  link("links/second.txt", "gameData.txt");
}
void danglingLinkWithoutOthers() {
  danglingLink();
  ::umask(027);
}
void danglingLinkWhoseFileAppears() {
  danglingLink();
  fileAppearsBeforeLink("another program's file");
}
void danglingLinkWithoutHardLinks() {
  danglingLink();
  refuseHardLinks();
}
void loopOfLinks() {
  link("other.txt", "gameData.txt");
  link("gameData.txt", "other.txt");
}
void linkToAFifo() {
  std::filesystem::create_directory("saves");
  if (::mkfifo("saves/pipe", 0644) != 0) throw std::runtime_error("mkfifo");
  link("saves/pipe", "gameData.txt");
}
void linkToAWriteProtectedSave() {
  linkIntoAFolder();
  giveToNobody("saves", 0755);
  giveToNobody(kOwnSave, 0444);
}
void saveOfNobodyReadableByTheGroup() {
  write("gameData.txt", previousSave());
  giveToNobody("gameData.txt", 0640);
}
void privateSaveOfNobody() {
  write("gameData.txt", previousSave());
  giveToNobody("gameData.txt", 0600);
}
void umaskWithoutOthers() {
  ::umask(027);
}

// The test's own user (root, where every case runs), or nobody.
enum class Player { kTester, kNobody };

struct TargetCase {
  const char* name;
  void (*prepare)();  // in the child, in the game's working directory, umask 022
  Player player;      // who plays: nobody where the file's own permissions must hold
  bool saves;
  const ChildReport* tree;  // the whole directory afterwards (listTree in stone_and_save.h)
  const char* checked;      // an entry whose mode and owner are checked, or ""
  unsigned mode;            // its permission bits afterwards
  Player owner;             // and its owner and group
};

void PrintTo(const TargetCase& c, std::ostream* out) {
  *out << c.name;
}

const ChildReport kNewSave = {{"gameData.txt", "<new save>"}};
const ChildReport kLinkedNewSave = {{"gameData.txt", "-> saves/mine.txt"},
                                    {"saves", "<directory>"},
                                    {"saves/mine.txt", "<new save>"}};
const ChildReport kLinkedPreviousSave = {{"gameData.txt", "-> saves/mine.txt"},
                                         {"saves", "<directory>"},
                                         {"saves/mine.txt", "<previous save>"}};
const ChildReport kAbsoluteLink = {{"gameData.txt", "-> <root>/saves/mine.txt"},
                                   {"saves", "<directory>"},
                                   {"saves/mine.txt", "<new save>"}};
const ChildReport kChain = {{"gameData.txt", "-> second.txt"},
                            {"second.txt", "-> saves/mine.txt"},
                            {"saves", "<directory>"},
                            {"saves/mine.txt", "<new save>"}};
const ChildReport kDangling = {{"gameData.txt", "-> saves/mine.txt"}, {"saves", "<directory>"}};
const ChildReport kAppeared = {{"gameData.txt", "-> saves/mine.txt"},
                               {"saves", "<directory>"},
                               {"saves/mine.txt", "another program's file"}};
const ChildReport kDanglingChain = {{"gameData.txt", "-> links/second.txt"},
                                    {"links", "<directory>"},
                                    {"links/second.txt", "-> ../saves/mine.txt"},
                                    {"saves", "<directory>"},
                                    {"saves/mine.txt", "<new save>"}};
const ChildReport kLoop = {{"gameData.txt", "-> other.txt"}, {"other.txt", "-> gameData.txt"}};
const ChildReport kFifo = {
    {"gameData.txt", "-> saves/pipe"}, {"saves", "<directory>"}, {"saves/pipe", "<fifo>"}};

constexpr Player kTester = Player::kTester;
constexpr Player kNobody = Player::kNobody;

// clang-format off
const TargetCase kTargetCases[] = {
    // name                            prepare                         player   saves
    //     tree afterwards        checked         mode  owner
    // Links followed.
    {"LinkIntoAFolder",                linkIntoAFolder,                kTester,   true,
         &kLinkedNewSave,       "",             0,    kTester},
    {"LinkByAnAbsolutePath",           linkByAbsolutePath,             kTester,   true,
         &kAbsoluteLink,        "",             0,    kTester},
    {"ChainOfLinks",                   chainOfLinks,                   kTester,   true,
         &kChain,               "",             0,    kTester},
    {"LinkedSaveKeepsItsMode",         linkToAPrivateSave,             kTester,   true,
         &kLinkedNewSave,       kOwnSave,       0600, kTester},
    // Links whose file does not exist yet: created in its own folder, and only there.
    {"DanglingLink",                   danglingLink,                   kTester,   true,
         &kLinkedNewSave,       kOwnSave,       0644, kTester},
    {"DanglingLinkByAnAbsolutePath",   danglingLinkByAbsolutePath,     kTester,   true,
         &kAbsoluteLink,        kOwnSave,       0644, kTester},
    {"DanglingChainOfRelativeLinks",   danglingChainOfLinks,           kTester,   true,
         &kDanglingChain,       kOwnSave,       0644, kTester},
    {"DanglingLinkTakesTheUmask",      danglingLinkWithoutOthers,      kTester,   true,
         &kLinkedNewSave,       kOwnSave,       0640, kTester},
    {"DanglingLinkWithoutHardLinks",   danglingLinkWithoutHardLinks,   kTester,   true,
         &kLinkedNewSave,       kOwnSave,       0644, kTester},
    // The link's folder is root's, the player nobody.
    {"DanglingLinkIntoAFolderOfRoot",  danglingLink,                   kNobody, false,
         &kDangling,            "",             0,    kTester},
    {"DanglingLinkWhoseFileAppears",   danglingLinkWhoseFileAppears,   kTester,   false,
         &kAppeared,            kOwnSave,       0644, kTester},
    // Links that lead nowhere a save may go.
    {"LoopOfLinks",                    loopOfLinks,                    kTester,   false,
         &kLoop,                "",             0,    kTester},
    {"LinkToAFifo",                    linkToAFifo,                    kTester,   false,
         &kFifo,                "",             0,    kTester},
    {"LinkToAWriteProtectedSave",      linkToAWriteProtectedSave,      kNobody, false,
         &kLinkedPreviousSave,  kOwnSave,       0444, kNobody},
    // Mode and owner.
    {"ReplacedSaveKeepsModeAndOwner",  saveOfNobodyReadableByTheGroup, kTester,   true,
         &kNewSave,             "gameData.txt", 0640, kNobody},
    {"PlayersOwnSaveKeepsItsMode",     privateSaveOfNobody,            kNobody, true,
         &kNewSave,             "gameData.txt", 0600, kNobody},
    {"NewSaveTakesTheUmask",           umaskWithoutOthers,             kTester,   true,
         &kNewSave,             "gameData.txt", 0640, kTester},
};
// clang-format on

class SaveTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(SaveTargetTest, GoesWhereTheNameLeads) {
  const TargetCase& c = GetParam();
  const bool needsNobody = c.player == Player::kNobody || c.owner == Player::kNobody;
  if (const std::string why = nobodyUnavailable(); needsNobody && !why.empty()) GTEST_SKIP() << why;
  GameHarness game;
  ChildReport report = runInChild([&] {
    ::umask(022);
    c.prepare();
    if (c.player == Player::kNobody) playAsNobody();
    ChildReport played = playStoneAndSave(game);
    if (*c.checked != '\0') played["checked"] = modeAndOwner(game.path(c.checked));
    addTree(played, game.directory());
    return played;
  });
  ASSERT_EQ(report.count("error"), 0u) << report["error"];

  EXPECT_EQ(playOutcome(report), expectedPlayOutcome(c.saves));
  EXPECT_EQ(treeIn(report), *c.tree);
  if (*c.checked != '\0') {
    const bool nobody = c.owner == Player::kNobody;
    EXPECT_EQ(report["checked"], modeAndOwner(c.mode, nobody ? nobodyUser() : ::geteuid(),
                                              nobody ? nobodyGroup() : ::getegid()));
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveTargetTest, ::testing::ValuesIn(kTargetCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelmora::testing
