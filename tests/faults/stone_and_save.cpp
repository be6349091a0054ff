// The saves, the keys and the directory listings of the save fault tests.
#include "stone_and_save.h"

#include <sys/stat.h>

#include <cstdio>
#include <stdexcept>

#include "board_reader.h"
#include "save_record.h"

namespace quelmora::testing {

// Has a corner stone that newSave() lacks, so the two texts differ and listTree() can tell an
// untouched file from a replaced one.
std::string previousSave() {
  return saveText(SaveRecord{}.stones(1, 1, "x.. .o. ...").turn(1, true).cursor(0, 0, 1, 1));
}

std::string newSave() {
  return saveText(SaveRecord{}.stones(1, 1, "... .o. ...").turn(2, true).cursor(1, 1, 1, 1));
}

ChildReport playStoneAndSave(GameHarness& game) {
  game.keys().then("1").then(termconsole::keys::kEnter).then("s").then("q");
  ChildReport report;
  report["finished"] = game.run() ? "yes" : "no";
  // Eight cells hold either message whole: each has four characters, and each character is two
  // cells wide.
  report["message"] = game.textAt(32, 25, 8);
  const auto status = readStatusLine(game.screen());
  // The missing line is tested first because the later branches read through status.
  report["status"] = !status               ? "no status line"
                     : status->player != 2 ? "player " + std::to_string(status->player)
                     : status->bound       ? "player 2, bound"
                                           : "player 2, free";
  return report;
}

ChildReport playOutcome(const ChildReport& report) {
  ChildReport outcome;
  for (const char* key : {"finished", "message", "status"}) {
    const auto entry = report.find(key);
    // An absent entry becomes "<missing>", so a comparison with expectedPlayOutcome() fails on it
    // and shows which one it was.
    outcome[key] = entry == report.end() ? "<missing>" : entry->second;
  }
  return outcome;
}

ChildReport expectedPlayOutcome(bool saved) {
  return {{"finished", "yes"},
          {"message", saved ? kSavedText : kSaveFailedText},
          {"status", "player 2, bound"}};
}

ChildReport listTree(const std::filesystem::path& root) {
  ChildReport entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string name = entry.path().lexically_relative(root).string();
    // This is the entry's own type, not its target's, so a dangling link or a loop of links is
    // still listed as a link.
    const auto status = entry.symlink_status();
    if (std::filesystem::is_symlink(status)) {
      std::string target = std::filesystem::read_symlink(entry.path()).string();
      // With root "/tmp/g", the target "/tmp/g/saves/mine.txt" is listed as
      // "<root>/saves/mine.txt", so an expected tree need not know the directory.
      if (target.rfind(root.string(), 0) == 0)
        target = "<root>" + target.substr(root.string().size());
      entries[name] = "-> " + target;
    } else if (std::filesystem::is_directory(status)) {
      entries[name] = "<directory>";
    } else if (std::filesystem::is_fifo(status)) {
      entries[name] = "<fifo>";
    } else if (std::filesystem::is_socket(status)) {
      entries[name] = "<socket>";
    } else if (!std::filesystem::is_regular_file(status)) {
      // Only regular files get past this branch to be opened: opening a FIFO for reading would
      // block until a writer came.
      entries[name] = "<device>";
    } else {
      std::string bytes;
      if (std::FILE* file = std::fopen(entry.path().c_str(), "rb")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
        std::fclose(file);
      }
      entries[name] = bytes == previousSave() ? "<previous save>"
                      : bytes == newSave()    ? "<new save>"
                                              : bytes;
    }
  }
  return entries;
}

namespace {
// Keeps paths apart from the report's other keys, such as "finished" and "checked".
constexpr char kTreePrefix[] = "file ";
}  // namespace

void addTree(ChildReport& report, const std::filesystem::path& root) {
  for (const auto& [name, entry] : listTree(root)) report[kTreePrefix + name] = entry;
}

ChildReport treeIn(const ChildReport& report) {
  ChildReport tree;
  for (const auto& [key, value] : report) {
    // sizeof counts the closing zero, so 6 - 1 = 5 characters are cut: "file saves/mine.txt" gives
    // "saves/mine.txt".
    if (key.rfind(kTreePrefix, 0) == 0) tree[key.substr(sizeof kTreePrefix - 1)] = value;
  }
  return tree;
}

std::string modeAndOwner(unsigned mode, unsigned uid, unsigned gid) {
  char text[64];
  std::snprintf(text, sizeof text, "%04o %u:%u", mode, uid, gid);
  return text;
}

std::string modeAndOwner(const std::filesystem::path& path) {
  struct stat status = {};
  if (::lstat(path.c_str(), &status) != 0) return "missing";
  // The mask drops the file type and keeps the permission, set-ID and sticky bits: 0100640 becomes
  // 0640.
  return modeAndOwner(status.st_mode & 07777, status.st_uid, status.st_gid);
}

}  // namespace quelmora::testing
