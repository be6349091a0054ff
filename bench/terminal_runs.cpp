#include "terminal_runs.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "pty_child.h"

namespace quelmora::bench {
namespace {

constexpr int kColumns = 80;
constexpr int kRows = 30;

// The peak resident size of `pid` in KiB, or 0 when it cannot be read. The child's rusage would
// also count this process, whose memory the child shares until it becomes the program.
long peakResidentKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string field;
  while (status >> field) {
    long kib = 0;
    if (field == "VmHWM:" && status >> kib) return kib;
  }
  return 0;
}

template <typename Duration>
double milliseconds(Duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// A fresh directory for the saves, removed with it.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quelmora-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace

Run runOnTerminal(const std::string& binary, const TerminalSetup& setup,
                  const std::vector<std::string>& keys) {
  const ScratchDirectory directory;
  const char* home = std::getenv("HOME");
  testing::PtyChild child(
      kColumns, kRows, {binary},
      {"PATH=/usr/bin:/bin", std::string("HOME=") + (home != nullptr ? home : "/"),
       std::string("TERM=") + setup.term, "LANG=C.UTF-8"},
      directory.path(), setup.answers);

  Run run;
  run.traffic = testing::playKeys(
      child, keys, [&] { run.peakKib = std::max(run.peakKib, peakResidentKib(child.pid())); });
  run.status = child.finish();
  if (!run.traffic.menu.empty()) {
    run.menuMilliseconds = milliseconds(run.traffic.menuShownAt - child.startedAt());
  }
  run.cpuMilliseconds = milliseconds(child.cpuTimeUsed());
  return run;
}

}  // namespace quelmora::bench
