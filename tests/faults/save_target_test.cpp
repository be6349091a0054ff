// Where a save goes. A symbolic link in the save's place is followed: the file it names is replaced
// in its own directory and the link stays; a dangling link, a loop of links or a link to something
// that is no regular file fails the save with nothing written. A replaced save keeps its mode, and
// its owner and group where the game may give them; a new one takes 0644 less the umask.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "disk_faults.h"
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

// The player's own save in a folder of theirs, named by a link in the game's directory.
void linkedSave() {
  std::filesystem::create_directory("saves");
  write(kOwnSave, previousSave());
  link(kOwnSave, "gameData.txt");
}

void giveToNobody(const char* name, mode_t mode) {
  if (::chown(name, nobodyUser(), nobodyGroup()) != 0 || ::chmod(name, mode) != 0) {
    throw std::runtime_error(std::string("cannot give ") + name + " to nobody");
  }
}

enum class Player { kRoot, kNobody };

struct TargetCase {
  const char* name;
  void (*prepare)();  // in the child, in the game's working directory, umask 022
  Player player;      // who plays: nobody where the file's own permissions must hold
  bool saves;
  ChildReport tree;     // the whole directory afterwards (stone_and_save.h, listTree)
  const char* checked;  // an entry whose mode and owner are checked, or ""
  unsigned mode;        // its permission bits afterwards
  Player owner;         // and its owner and group
};

void PrintTo(const TargetCase& c, std::ostream* out) {
  *out << c.name;
}

const ChildReport kLinkedTree = {{"gameData.txt", "-> saves/mine.txt"},
                                 {"saves", "<directory>"},
                                 {"saves/mine.txt", "<new save>"}};
const ChildReport kLinkedTreeUnchanged = {{"gameData.txt", "-> saves/mine.txt"},
                                          {"saves", "<directory>"},
                                          {"saves/mine.txt", "<previous save>"}};

const TargetCase kTargetCases[] = {
    // Links followed.
    {"LinkIntoASubdirectory", linkedSave, Player::kRoot, true, kLinkedTree, "", 0, Player::kRoot},
    {"LinkByAnAbsolutePath",
     [] {
       linkedSave();
       std::filesystem::remove("gameData.txt");
       link((std::filesystem::current_path() / kOwnSave).string(), "gameData.txt");
     },
     Player::kRoot,
     true,
     {{"gameData.txt", "-> <root>/saves/mine.txt"},
      {"saves", "<directory>"},
      {"saves/mine.txt", "<new save>"}},
     "",
     0,
     Player::kRoot},
    {"ChainOfLinks",
     [] {
       linkedSave();
       std::filesystem::rename("gameData.txt", "second.txt");
       link("second.txt", "gameData.txt");
     },
     Player::kRoot,
     true,
     {{"gameData.txt", "-> second.txt"},
      {"second.txt", "-> saves/mine.txt"},
      {"saves", "<directory>"},
      {"saves/mine.txt", "<new save>"}},
     "",
     0,
     Player::kRoot},
    {"LinkedSaveKeepsItsMode",
     [] {
       linkedSave();
       ::chmod(kOwnSave, 0600);
     },
     Player::kRoot, true, kLinkedTree, kOwnSave, 0600, Player::kRoot},
    // Links that lead nowhere a save may go.
    {"DanglingLink",
     [] {
       std::filesystem::create_directory("saves");
       link(kOwnSave, "gameData.txt");
     },
     Player::kRoot,
     false,
     {{"gameData.txt", "-> saves/mine.txt"}, {"saves", "<directory>"}},
     "",
     0,
     Player::kRoot},
    {"LoopOfLinks",
     [] {
       link("other.txt", "gameData.txt");
       link("gameData.txt", "other.txt");
     },
     Player::kRoot,
     false,
     {{"gameData.txt", "-> other.txt"}, {"other.txt", "-> gameData.txt"}},
     "",
     0,
     Player::kRoot},
    {"LinkToAFifo",
     [] {
       std::filesystem::create_directory("saves");
       if (::mkfifo("saves/pipe", 0644) != 0) throw std::runtime_error("mkfifo");
       link("saves/pipe", "gameData.txt");
     },
     Player::kRoot,
     false,
     {{"gameData.txt", "-> saves/pipe"}, {"saves", "<directory>"}, {"saves/pipe", "<fifo>"}},
     "",
     0,
     Player::kRoot},
    {"LinkToAWriteProtectedSave",
     [] {
       linkedSave();
       giveToNobody("saves", 0755);
       giveToNobody(kOwnSave, 0444);
     },
     Player::kNobody, false, kLinkedTreeUnchanged, kOwnSave, 0444, Player::kNobody},
    // Mode and owner.
    {"ReplacedSaveKeepsModeAndOwner",
     [] {
       write("gameData.txt", previousSave());
       giveToNobody("gameData.txt", 0640);
     },
     Player::kRoot,
     true,
     {{"gameData.txt", "<new save>"}},
     "gameData.txt",
     0640,
     Player::kNobody},
    {"PlayersOwnSaveKeepsItsMode",
     [] {
       write("gameData.txt", previousSave());
       giveToNobody("gameData.txt", 0600);
     },
     Player::kNobody,
     true,
     {{"gameData.txt", "<new save>"}},
     "gameData.txt",
     0600,
     Player::kNobody},
    {"NewSaveTakesTheUmask",
     [] { ::umask(027); },
     Player::kRoot,
     true,
     {{"gameData.txt", "<new save>"}},
     "gameData.txt",
     0640,
     Player::kRoot},
};

class SaveTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(SaveTargetTest, GoesWhereTheNameLeads) {
  const TargetCase& c = GetParam();
  GameHarness game;
  ChildReport report = runInChild([&] {
    ::umask(022);
    c.prepare();
    if (c.player == Player::kNobody) playAsNobody();
    ChildReport played = playStoneAndSave(game);
    if (*c.checked != '\0') played["checked"] = modeAndOwner(game.path(c.checked));
    for (const auto& [name, entry] : listTree(game.directory())) played["file " + name] = entry;
    return played;
  });
  ASSERT_EQ(report.count("error"), 0u) << report["error"];

  EXPECT_EQ(report["finished"], "yes");
  EXPECT_EQ(report["message"], c.saves ? kSavedText : kSaveFailedText);
  EXPECT_EQ(report["status"], "player 2, bound");
  ChildReport tree;
  for (const auto& [key, value] : report) {
    if (key.rfind("file ", 0) == 0) tree[key.substr(5)] = value;
  }
  EXPECT_EQ(tree, c.tree);
  if (*c.checked != '\0') {
    const bool nobody = c.owner == Player::kNobody;
    EXPECT_EQ(report["checked"],
              modeAndOwner(c.mode, nobody ? nobodyUser() : 0, nobody ? nobodyGroup() : 0));
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveTargetTest, ::testing::ValuesIn(kTargetCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelmora::testing
