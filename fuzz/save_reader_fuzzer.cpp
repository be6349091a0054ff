// Any bytes as "gameData.txt", then the start menu's key 0. A file the reference reading accepts
// must load: the board shows it, and saving it again writes exactly its 186 numbers in the game's
// layout. Any other file must be refused as damaged. Never a crash or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_session.h"
#include "play_watcher.h"
#include "save_reference.h"
#include "screen_text.h"

namespace {

using quelmora::fuzz::fail;

constexpr char kSaveFile[] = "gameData.txt";
constexpr char kDamagedText[] = "存档已损坏。";    // the save file is damaged
constexpr char kPrompt[] = "请按任意键继续. . .";  // press any key

// The screen at the second key read: the loaded board, or the refusal.
struct AfterLoad {
  bool seen = false;
  std::string mismatch;  // how the board differs from the reference record, when loaded
  std::string message;   // row 2: where the refusal is written
  std::string prompt;    // row 3
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  quelmora::fuzz::enterScratchDirectory(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quelmora::fuzz::writeFile(kSaveFile, data, size);
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::optional<quelmora::testing::SaveRecord> expected =
      quelmora::fuzz::referenceRead(input);

  // Loaded: s saves and q quits. Refused: s ends the prompt, q shows the menu again, and the
  // script runs out.
  termconsole::ScriptedBackend keys;
  keys.then("0").then("s").then("q");
  AfterLoad afterLoad;
  keys.onPresent([&](const termconsole::ScreenModel& screen) {
    if (keys.keysRead() != 1) return;
    afterLoad.seen = true;
    if (expected) afterLoad.mismatch = quelmora::testing::screenMismatch(*expected, screen);
    afterLoad.message = termconsole::cellsText(screen, 0, 2, 12);
    afterLoad.prompt = termconsole::cellsText(screen, 0, 3, 19);
  });
  const bool ended = quelmora::fuzz::playGame(keys);
  if (!afterLoad.seen) fail("the game read no key after the menu's 0");

  if (expected) {
    if (!ended) fail("a save file within every range was refused: " + afterLoad.message);
    if (!afterLoad.mismatch.empty()) fail("the loaded board: " + afterLoad.mismatch);
    const std::optional<std::string> saved = quelmora::fuzz::readFile(kSaveFile);
    if (saved != quelmora::testing::saveText(*expected)) {
      fail("saving the loaded game wrote other numbers than the file held:\n" + saved.value_or(""));
    }
  } else {
    if (ended) fail("a damaged save file was loaded and played");
    if (afterLoad.message != kDamagedText || afterLoad.prompt != kPrompt) {
      fail("a damaged save file was not refused as damaged: \"" + afterLoad.message + "\"");
    }
    if (quelmora::fuzz::readFile(kSaveFile) != input) fail("refusing the file changed it");
  }
  const std::string stray = quelmora::fuzz::filesBeside(kSaveFile);
  if (!stray.empty()) fail("a save left other files behind: " + stray);
  return 0;
}
