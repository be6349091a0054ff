// What the save fault tests share: the save an earlier game left, the one the keys "1", Enter, "s"
// make, playing those keys in a child, and a directory's whole contents as one comparable report.
#pragma once

#include <filesystem>
#include <string>

#include "forked_child.h"
#include "game_harness.h"

namespace quelmora::testing {

constexpr char kSavedText[] = "已保存！";
constexpr char kSaveFailedText[] = "保存失败";

// A save from an earlier game: one stone each, player 1 bound to grid (0, 0).
std::string previousSave();
// What the keys "1", Enter, "s" save: player 1's stone in the centre, player 2 bound to it.
std::string newSave();

// Plays "1", Enter, "s", "q" and reports whether the game finished ("finished": "yes"), the message
// field at column 32 of row 25 ("message") and the status line ("status": "player 2, bound" when
// the turn went on as it should).
ChildReport playStoneAndSave(GameHarness& game);
// Those three entries of a report, and what they must be when the save went through (`saved`) or
// failed: either way the game goes on with player 2, bound, and finishes at q.
ChildReport playOutcome(const ChildReport& report);
ChildReport expectedPlayOutcome(bool saved);

// Every entry below `root` (links not followed), by its path relative to `root`: a regular file as
// "<previous save>", "<new save>" or its bytes; a link as "-> " and its target, with `root` shown
// as
// "<root>"; a directory as "<directory>"; anything else as "<fifo>", "<socket>" or "<device>".
ChildReport listTree(const std::filesystem::path& root);

// listTree(root) added to a child's report, each entry under "file <path>", and taken out of it.
void addTree(ChildReport& report, const std::filesystem::path& root);
ChildReport treeIn(const ChildReport& report);

// The permission bits and owner of `path` as "0640 <uid>:<gid>".
std::string modeAndOwner(const std::filesystem::path& path);
std::string modeAndOwner(unsigned mode, unsigned uid, unsigned gid);

}  // namespace quelmora::testing
