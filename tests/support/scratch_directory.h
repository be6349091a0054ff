// A working directory of the test's own: made empty under a parent, made the process's working
// directory, and removed with all it holds when the test ends, the old working directory back.
#pragma once

#include <filesystem>

namespace quelmora::testing {

class ScratchDirectory {
 public:
  explicit ScratchDirectory(
      const std::filesystem::path& parent = std::filesystem::temp_directory_path());
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return directory_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path directory_;
};

}  // namespace quelmora::testing
