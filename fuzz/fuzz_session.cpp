// Runs the game for the fuzzers and gives them the working directory's files.
#include "fuzz_session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "console_device.h"
#include "play_game.h"

namespace quelmora::fuzz {
namespace {

// The first call, in enterScratchDirectory, comes before std::atexit, so the path is destroyed
// only after removeScratchDirectory has run.
std::filesystem::path& scratchDirectory() {
  static std::filesystem::path directory;
  return directory;
}

void removeScratchDirectory() {
  // Taking an error code keeps a failed removal from throwing while the process exits.
  std::error_code ignored;
  std::filesystem::remove_all(scratchDirectory(), ignored);
}

// Flags whose value is a path, relative to the directory the fuzzer was started in.
constexpr const char* kPathFlags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=",
                                      "-features_dir=", "-merge_control_file="};

// An empty value stays empty instead of turning into the current directory.
std::string absolutePath(const std::string& path) {
  return path.empty() ? path : std::filesystem::absolute(path).string();
}

// libFuzzer's arguments with every path made absolute, and an artifact prefix added when missing.
// They live as long as the process, as libFuzzer expects.
void makePathsAbsolute(int* argc, char*** argv) {
  static std::vector<std::string> arguments;
  static std::vector<char*> pointers;
  bool artifactPrefix = false;
  for (int i = 0; i < *argc; ++i) {
    std::string argument = (*argv)[i];
    // Argument 0, the program's own name, is left as it is; others without a dash are taken as
    // paths.
    if (i > 0 && !argument.empty() && argument[0] != '-') argument = absolutePath(argument);
    for (const char* flag : kPathFlags) {
      const std::string name = flag;
      if (argument.rfind(name, 0) != 0) continue;
      // Started in /work, "-dict=a.dict" becomes "-dict=/work/a.dict".
      argument = name + absolutePath(argument.substr(name.size()));
      artifactPrefix = artifactPrefix || name == "-artifact_prefix=";
    }
    arguments.push_back(argument);
  }
  if (!artifactPrefix) {
    // libFuzzer puts the prefix straight before the file name, so the closing slash is needed to
    // name a directory.
    arguments.push_back("-artifact_prefix=" + std::filesystem::current_path().string() + "/");
  }
  // Pointers are taken only once every string is in place, since a growing vector moves its
  // strings and would leave earlier pointers dangling.
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  // argv ends with a null pointer, which argc, taken from `arguments`, does not count.
  pointers.push_back(nullptr);
  *argc = static_cast<int>(arguments.size());
  *argv = pointers.data();
}

}  // namespace

void enterScratchDirectory(int* argc, char*** argv) {
  // Must come before the directory changes below, as relative paths are resolved against the
  // current one.
  makePathsAbsolute(argc, argv);
  // Every save is forced to the disk with fsync; on tmpfs that costs nothing, elsewhere a flush.
  const std::filesystem::path memory = "/dev/shm";
  std::error_code error;
  const std::filesystem::path base =
      std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK) == 0
          ? memory
          : std::filesystem::temp_directory_path();
  // mkdtemp overwrites the six X's in place, so `pattern` then holds the real name.
  std::string pattern = (base / "quelmora-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr)
    fail("cannot make a scratch directory in " + base.string());
  scratchDirectory() = pattern;
  std::filesystem::current_path(scratchDirectory());
  std::atexit(removeScratchDirectory);
}

bool playGame(termconsole::ScriptedBackend& keys) {
  termconsole::Console& console = termconsole::Console::instance();
  // The console is one instance shared by all runs, so what the last run left is cleared first.
  console.model().reset();
  console.useBackend(&keys);
  bool ended = true;
  try {
    quelmora::playGame();
  } catch (const termconsole::ScriptedBackend::InputEnded&) {
    ended = false;
  }
  console.useBackend(nullptr);
  return ended;
}

// An empty file gives an empty string, not nullopt.
std::optional<std::string> readFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeFile(const char* name, const std::uint8_t* bytes, std::size_t size) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  // Flushing brings out buffered write errors; a failed open also ends here.
  if (!out.flush()) fail(std::string("cannot write ") + name);
}

void removeFile(const char* name) {
  std::remove(name);
}

std::string filesBeside(const char* name) {
  std::string others;
  // The iteration order is unspecified, so the order of the names is too.
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (entry.path().filename() != name) others += entry.path().filename().string() + "\n";
  }
  return others;
}

void fail(const std::string& what) {
  // abort skips atexit handlers, so the scratch directory stays behind after a failure.
  std::fprintf(stderr, "\n== broken expectation: %s\n", what.c_str());
  std::abort();
}

}  // namespace quelmora::fuzz
