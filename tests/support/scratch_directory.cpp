/*
 * Switches the process into a freshly named directory, so relative paths land there until
 * destruction.
 */
#include "scratch_directory.h"

#include <cstdlib>
#include <string>

namespace quelmora::testing {

ScratchDirectory::ScratchDirectory(const std::filesystem::path& parent)
    : previous_(std::filesystem::current_path()) {
  std::string pattern = (parent / "quelmora-test-XXXXXX").string();
  directory_ = mkdtemp(pattern.data());
  std::filesystem::current_path(directory_);
}

ScratchDirectory::~ScratchDirectory() {
  std::filesystem::current_path(previous_);
  // With an error code, a failed removal is ignored instead of thrown.
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

}  // namespace quelmora::testing
