// What may stand under the save's name when the menu's 0 loads it. Only a regular file is a save
// file: a FIFO (with or without a writer and bytes waiting), a device or a socket is "no save
// file", as a directory is, and the game never waits on it: each case runs in a child that may take
// a few seconds at most. A file longer than any save is refused as damaged without being read. A
// link to a save loads the save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "board_reader.h"
#include "forked_child.h"
#include "game_harness.h"
#include "screen_text.h"
#include "stone_and_save.h"

namespace quelmora::testing {
namespace {

// Far more than loading takes; a game blocked in open() or read() ends the child at this.
constexpr unsigned kLoadDeadlineSeconds = 5;

constexpr char kNoSave[] = "找不到存档。";
constexpr char kDamaged[] = "存档已损坏。";
constexpr char kLoaded[] = "loaded";

// Held by the child for as long as it runs: the write end of the FIFO, with bytes waiting in it.
int heldWriter = -1;

void makeFifo() {
  if (::mkfifo("gameData.txt", 0644) != 0) throw std::runtime_error("mkfifo");
}

struct LoadCase {
  const char* name;
  void (*prepare)();  // in the child, in the game's working directory
  const char* outcome;
};

void PrintTo(const LoadCase& c, std::ostream* out) {
  *out << c.name;
}

const LoadCase kLoadCases[] = {
    {"Fifo", makeFifo, kNoSave},
    // A writer that holds the FIFO open with a whole save waiting in it: still no save file, and
    // the bytes stay unread.
    {"FifoWithASaveWaitingInIt",
     [] {
       makeFifo();
       heldWriter = ::open("gameData.txt", O_RDWR | O_NONBLOCK);
       const std::string save = previousSave();
       if (heldWriter < 0 ||
           ::write(heldWriter, save.data(), save.size()) != static_cast<ssize_t>(save.size())) {
         throw std::runtime_error("cannot fill the FIFO");
       }
     },
     kNoSave},
    // A device that never runs dry.
    {"LinkToADeviceOfEndlessZeros",
     [] { std::filesystem::create_symlink("/dev/zero", "gameData.txt"); }, kNoSave},
    {"LinkToTheNullDevice", [] { std::filesystem::create_symlink("/dev/null", "gameData.txt"); },
     kNoSave},
    {"Socket",
     [] {
       const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
       sockaddr_un address = {};
       address.sun_family = AF_UNIX;
       std::strcpy(address.sun_path, "gameData.txt");
       if (server < 0 ||
           ::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
           ::listen(server, 1) != 0) {
         throw std::runtime_error("cannot make a socket");
       }
     },
     kNoSave},
    {"DanglingLink", [] { std::filesystem::create_symlink("saves/mine.txt", "gameData.txt"); },
     kNoSave},
    // 500 MB, sparse, with a whole save at its start: refused by its size alone.
    {"FileOf500Megabytes",
     [] {
       std::ofstream("gameData.txt", std::ios::binary) << previousSave();
       std::filesystem::resize_file("gameData.txt", 500u * 1000 * 1000);
     },
     kDamaged},
    // The player keeps the save elsewhere.
    {"LinkToASave",
     [] {
       std::filesystem::create_directory("saves");
       std::ofstream("saves/mine.txt", std::ios::binary) << previousSave();
       std::filesystem::create_symlink("saves/mine.txt", "gameData.txt");
     },
     kLoaded},
};

class LoadTargetTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadTargetTest, IsJudgedWithoutWaiting) {
  const LoadCase& c = GetParam();
  GameHarness game;
  ChildReport report = runInChild(
      [&] {
        c.prepare();
        // Loaded: q leaves. Refused: any key ends the prompt, then 1 and q.
        game.keys().then("0").then("q").then("1").then("q");
        ChildReport outcome;
        game.keys().onPresent([&](const termconsole::ScreenModel& screen) {
          if (game.keys().keysRead() == 1)
            outcome["refusal"] = termconsole::cellsText(screen, 0, 2, 12);
        });
        outcome["finished"] = game.run() ? "yes" : "no";
        outcome["outcome"] =
            readStatusLine(game.screen()) && game.keys().keysLeft() == 2 ? kLoaded : "";
        if (heldWriter >= 0) {
          char waiting[1024];
          const ssize_t got = ::read(heldWriter, waiting, sizeof waiting);
          outcome["still waiting"] =
              got > 0 ? std::string(waiting, static_cast<std::size_t>(got)) : "";
        }
        return outcome;
      },
      kLoadDeadlineSeconds);
  ASSERT_EQ(report.count("error"), 0u) << report["error"];
  EXPECT_EQ(report["finished"], "yes");
  if (std::string(c.outcome) == kLoaded) {
    EXPECT_EQ(report["outcome"], kLoaded);
  } else {
    EXPECT_EQ(report["outcome"], "");
    EXPECT_EQ(report["refusal"], c.outcome);
  }
  if (report.count("still waiting") != 0) {
    EXPECT_EQ(report["still waiting"], previousSave());
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, LoadTargetTest, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelmora::testing
