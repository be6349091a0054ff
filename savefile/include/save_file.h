// The save file: a record written as five lines of decimal numbers and put in place of the old file
// so that a failure never destroys it, and a file read back into a record that play reaches.
#ifndef SAVE_FILE_H
#define SAVE_FILE_H

#include "saved_game.h"

namespace save_file {

// The save file's name, in the working directory.
constexpr char kFileName[] = "gameData.txt";

enum class LoadOutcome {
  kNoFile,   // nothing to read under the name: missing, not to be opened, or no regular file
  kDamaged,  // a file that is not a save of a position play reaches
  kLoaded,   // the record holds the saved position
};

// Reads the save file `path` into `record`, which is left as it was unless the outcome is kLoaded:
// the whole file must hold 186 decimal numbers within their ranges (whitespace of any kind between
// them, anything after them ignored) that make a position play reaches from a new game.
LoadOutcome load(const char* path, saved_game::Record& record);

// Writes `record` to `path`: its numbers on five lines with CR LF line ends, the same bytes on
// every platform, replacing the old file only by a complete new one. Returns whether the new file
// was written whole. Allocates nothing.
bool save(const char* path, const saved_game::Record& record);

}  // namespace save_file

#endif  // SAVE_FILE_H
