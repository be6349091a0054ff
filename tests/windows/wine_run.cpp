// The Wine prefix: made by wineboot, with Mono's and Gecko's installers left out (nothing here
// needs them, and they would ask), and its wineserver stopped before it is removed.
#include "wine_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "child_process.h"

namespace quelmora::terminal_testing {
namespace {

// Finds the Windows programs and the console probe through two environment variables, and prepares
// their runs under Wine, either straight through the shell or as options for a tmux session. Both
// ways take their prefix from prefix(), which makes it on the first call, so a test that is
// skipped beforehand does not wait for it. The path functions only build paths, so the
// availability checks have to come first. ProbedRun keeps program, probe and report.txt together
// in a folder of its own.
constexpr char kProgramsVariable[] = "QUELMORA_WINDOWS_PROGRAMS";
constexpr char kProbeVariable[] = "QUELMORA_CONSOLE_PROBE";

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

// Nothing can be escaped inside single quotes, so a quote in the text closes them, adds an escaped
// one and opens them again: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The environment every Wine command of the tests runs in, as shell words.
std::string wineEnvironment(const std::filesystem::path& prefix) {
  return "WINEPREFIX=" + quoted(prefix.string()) +
         " WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='";
}

class WinePrefix {
 public:
  WinePrefix() {
    // A writable array, since mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/quelmora-wine-prefix.XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("no directory for a Wine prefix");
    path_ = pattern;
    // A prefix takes about half a minute to make, far longer on a loaded machine.
    const std::string boot = "timeout 600 env " + wineEnvironment(path_) +
                             " sh -c 'wineboot -i && wineserver -w' </dev/null >/dev/null 2>&1";
    // Zero needs both wineboot and the wait for its server to succeed; running out of time gives
    // timeout's 124 and throws too.
    if (std::system(boot.c_str()) != 0) throw std::runtime_error("wineboot did not finish");
  }
  ~WinePrefix() {
    // A server still running could write into the folder while it is being removed.
    const std::string stop =
        "timeout 60 env " + wineEnvironment(path_) + " wineserver -k >/dev/null 2>&1";
    [[maybe_unused]] const int stopped = std::system(stop.c_str());
    // The overload with an error code does not throw on a failed removal, which in a destructor
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy's destructor would remove the folder while the other object still names it.
  WinePrefix(const WinePrefix&) = delete;
  WinePrefix& operator=(const WinePrefix&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

const WinePrefix& prefix() {
  static const WinePrefix made;
  return made;
}

}  // namespace

std::string wineUnavailable(const std::string& name) {
  // Checked first, because with an empty variable windowsProgram gives the bare name, which would
  // be looked up in the current directory.
  if (variable(kProgramsVariable).empty()) {
    return std::string(kProgramsVariable) +
           " is not set: the folder of the Windows programs (tools/build-windows) is needed";
  }
  if (!std::filesystem::is_regular_file(windowsProgram(name))) {
    return windowsProgram(name).string() + " is not there (tools/build-windows)";
  }
  if (!onPath("wine") || !onPath("wineserver")) {
    return "Wine is not installed (Debian: apt-get install wine wine64)";
  }
  return tmuxUnavailable();
}

std::filesystem::path windowsProgram(const std::string& name) {
  return std::filesystem::path(variable(kProgramsVariable)) / name;
}

std::filesystem::path consoleProbe() {
  return variable(kProbeVariable);
}

std::string consoleProbeUnavailable() {
  if (variable(kProbeVariable).empty()) {
    return std::string(kProbeVariable) +
           " is not set: tests/windows/console_probe.exe of the Windows build is needed";
  }
  if (!std::filesystem::is_regular_file(consoleProbe())) {
    return consoleProbe().string() + " is not there (tools/build-windows)";
  }
  return "";
}

ProbedRun::ProbedRun(const std::string& name) : name_(name) {
  // copy_file throws when its source is missing.
  std::filesystem::copy_file(windowsProgram(name), directory_.path() / name);
  std::filesystem::copy_file(consoleProbe(), directory_.path() / "console_probe.exe");
}

SessionOptions ProbedRun::session(const std::string& arguments) const {
  // Relative names suffice because the session starts in the folder. name_ goes in unquoted, so it
  // must be a single shell word.
  return wineSession("wine console_probe.exe report.txt " + name_ + " " + arguments,
                     directory_.path());
}

std::string ProbedRun::reportText() const {
  std::ifstream in(directory_.path() / "report.txt");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<ProbeReport> ProbedRun::report() const {
  std::ifstream in(directory_.path() / "report.txt");
  ProbeReport report;
  std::string word;
  if (!(in >> word) || word != "before:" || !std::getline(in, report.before)) return std::nullopt;
  if (!(in >> word) || word != "after:" || !std::getline(in, report.after)) return std::nullopt;
  // word swallows each label unchecked; mark and status are read as single words, such as kept and
  // 0.
  if (!(in >> word >> report.mark >> word >> report.status)) return std::nullopt;
  return report;
}

int runWithWine(const std::string& command) {
  // Quoted as one word, the command reaches the inner sh unchanged, so its redirections and every
  // program in it run inside the Wine environment.
  const std::string line = "env " + wineEnvironment(prefix().path()) + " sh -c " + quoted(command);
  const int status = std::system(line.c_str());
  // An exit with 1 comes back from system as 256 and is returned as 1; a shell ended by a signal,
  // or never started, gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

SessionOptions wineSession(const std::string& command,
                           const std::filesystem::path& workingDirectory) {
  SessionOptions options;
  options.columns = kWinePaneColumns;
  options.rows = kWinePaneRows;
  options.workingDirectory = workingDirectory;
  // The same settings as in wineEnvironment, here as plain values without shell quoting; a change
  // to one belongs in both.
  options.environment = {{"WINEPREFIX", prefix().path().string()},
                         {"WINEDEBUG", "-all"},
                         {"WINEDLLOVERRIDES", "mscoree,mshtml="},
                         {"LANG", "C.UTF-8"}};
  options.command = command;
  return options;
}

}  // namespace quelmora::terminal_testing
