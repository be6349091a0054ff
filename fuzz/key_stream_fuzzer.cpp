// Any key codes, played from the start menu's key 1: each byte is one code as _getch returns it,
// and 224 with the byte after it is one extended key (an arrow key when that byte is 72, 75, 77 or
// 80). The game must never index outside an array (ASan, UBSan), must keep the rules of play as
// the screen shows them at every key read, and every save it makes must hold a record that play
// can reach and that the screen shows.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_session.h"
#include "record_checks.h"
#include "save_record.h"
#include "screen_text.h"
#include "turn_watcher.h"

namespace {

using quelmora::fuzz::fail;

constexpr char kSaveFile[] = "gameData.txt";
constexpr char kTemporaryFile[] = "gameData.txt.tmp";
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

bool isSaveKey(const termconsole::KeyCodes& key) {
  return key.count == 1 && key.codes[0] == 's';
}

// A save made by the last key: its record must be one that play can reach, and the one the
// screen shows. Removed once checked, so that each save is checked once.
std::string checkNewSave(const termconsole::ScreenModel& screen) {
  if (quelmora::fuzz::readFile(kTemporaryFile)) return "a temporary file was left behind";
  const std::optional<std::string> saved = quelmora::fuzz::readFile(kSaveFile);
  if (!saved) return "";
  quelmora::fuzz::removeFile(kSaveFile);
  const auto record = quelmora::testing::parseSaveText(*saved);
  if (!record) return "the save file holds no 186 numbers:\n" + *saved;
  if (*saved != quelmora::testing::saveText(*record)) return "the save file is laid out wrongly";
  std::string fault = quelmora::fuzz::playFault(*record);
  if (fault.empty()) fault = quelmora::fuzz::screenMismatch(*record, screen);
  return fault.empty() ? "" : "the save: " + fault + "\n" + *saved;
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

  quelmora::fuzz::TurnWatcher watcher;
  keys.onPresent([&](const termconsole::ScreenModel& screen) {
    const std::size_t read = keys.keysRead();
    if (read == 0) return;  // the start menu
    std::string fault = watcher.look(screen);
    // Files are looked at only after an s, which keeps the runs fast; a save made by any other
    // key would still be caught at the next s, or at the one that ends every script.
    if (fault.empty() && isSaveKey(script[read - 1])) fault = checkNewSave(screen);
    if (!fault.empty()) fail(fault + "\n" + termconsole::screenText(screen));
  });
  quelmora::fuzz::playGame(keys);
  return 0;
}
