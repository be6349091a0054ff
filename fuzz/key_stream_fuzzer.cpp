// Any key codes, played from the start menu's key 1: each byte is one code as _getch returns it,
// and 224 with the byte after it is one extended key (an arrow key when that byte is 72, 75, 77 or
// 80). The game must never index outside an array (ASan, UBSan); after every key its screen must
// show what the tests' referee says the key leads to, in a position a game can reach; and every
// save must hold the referee's record and leave no other file behind.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_session.h"
#include "play_watcher.h"
#include "save_record.h"
#include "screen_text.h"

namespace {

using quelmora::fuzz::fail;

constexpr char kSaveFile[] = "gameData.txt";
constexpr int kExtendedPrefix = 224;

// The start menu's 1, the input's keys, and a last save, so that the position every run reaches is
// checked as a record too.
std::vector<termconsole::KeyCodes> keysOf(const std::uint8_t* data, std::size_t size) {
  std::vector<termconsole::KeyCodes> keys = {termconsole::keys::character('1')};
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == kExtendedPrefix && i + 1 < size) {
      keys.push_back({{kExtendedPrefix, data[i + 1]}, 2});
      ++i;
    } else {
      keys.push_back(termconsole::keys::character(data[i]));
    }
  }
  keys.push_back(termconsole::keys::character('s'));
  return keys;
}

// A save made by the last key holds the referee's record, laid out as the game lays it out, and
// nothing but the save is left in the directory. Removed once checked, so that each save is
// checked once.
std::string checkSave(const quelmora::testing::SaveRecord& record) {
  const std::string stray = quelmora::fuzz::filesBeside(kSaveFile);
  if (!stray.empty()) return "a save left other files behind: " + stray;
  const std::optional<std::string> saved = quelmora::fuzz::readFile(kSaveFile);
  if (!saved) return "s saved no file";
  quelmora::fuzz::removeFile(kSaveFile);
  if (*saved != quelmora::testing::saveText(record)) return "the save holds:\n" + *saved;
  return "";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  quelmora::fuzz::enterScratchDirectory(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quelmora::fuzz::removeFile(kSaveFile);
  const std::vector<termconsole::KeyCodes> script = keysOf(data, size);
  termconsole::ScriptedBackend keys(script);

  quelmora::testing::PlayWatcher watcher;
  keys.onPresent([&](const termconsole::ScreenModel& screen) {
    const std::size_t read = keys.keysRead();
    if (read == 0) return;  // the start menu
    std::string fault = read == 1 ? watcher.first(screen) : watcher.after(script[read - 1], screen);
    if (fault.empty() && watcher.saved()) fault = checkSave(watcher.referee().record());
    if (!fault.empty())
      fail("after key " + std::to_string(read) + ": " + fault + "\n" +
           termconsole::screenText(screen));
  });
  quelmora::fuzz::playGame(keys);
  return 0;
}
