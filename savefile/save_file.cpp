// Saving a record and loading it back (save_file.h).
#include "save_file.h"

#include <sstream>
#include <string>

#include "durable_file.h"
#include "regular_file.h"
#include "save_text.h"

namespace save_file {
namespace {

// No save file is longer: the game writes 379 bytes, and a hand-laid file far more than that is
// still accepted. A longer file is refused as damaged without being read.
constexpr std::size_t kLargestSaveFile = 64 * 1024;

}  // namespace

LoadOutcome load(const char* path, saved_game::Record& record) {
  std::string bytes;
  const regular_file::ReadOutcome read = regular_file::read(path, kLargestSaveFile, bytes);
  if (read == regular_file::ReadOutcome::kNoFile) return LoadOutcome::kNoFile;
  if (read != regular_file::ReadOutcome::kRead) return LoadOutcome::kDamaged;
  std::istringstream in(bytes);
  saved_game::Record loaded;
  // The game indexes its arrays with these values and relies on the rules having been kept.
  if (!readRecord(in, loaded) || !saved_game::reachable(loaded)) return LoadOutcome::kDamaged;
  record = loaded;
  return LoadOutcome::kLoaded;
}

bool save(const char* path, const saved_game::Record& record) {
  const SaveText text(record);
  return durable::replaceFile(path, text.data(), text.size());
}

}  // namespace save_file
