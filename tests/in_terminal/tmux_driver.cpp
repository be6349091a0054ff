/*
 * Runs a program in a tmux server of its own and turns key presses, resizes and reads of the pane
 * into tmux commands. Those commands pass through tmux(), which starts a process for each until
 * the control client is attached and from then on hands them to that client. The constructor
 * creates the session first, since the client can only attach to one that exists. Waits are built
 * on waitFor(), which polls fresh readings of the pane or of /proc. shutDown() undoes the set-up,
 * both for the destructor and for a constructor that fails halfway.
 */
#include "tmux_driver.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "child_process.h"

namespace quelmora::terminal_testing {
namespace {

constexpr char kTarget[] = "main";
// Twelve characters hold the longest names, LC_MESSAGES and LC_MONETARY, with their terminating
// null; a longer name needs a wider array.
constexpr char kLocaleVariables[][12] = {"LANG",       "LANGUAGE",    "LC_ALL",
                                         "LC_CTYPE",   "LC_MESSAGES", "LC_COLLATE",
                                         "LC_NUMERIC", "LC_TIME",     "LC_MONETARY"};

// Variables that must not reach the tmux client: it would take itself for nested.
const std::vector<std::string> kClientUnset = {"TMUX", "TMUX_PANE"};

// Wraps the text in single quotes for the shell. A quote inside closes the string, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// The shell command that runs `command` with exactly the variables of the case.
std::string withEnvironment(const SessionOptions& options, const std::string& command) {
  // With exec, env and then the program take the shell's place, so the pane's pid is the program's
  // own. env removes the -u names before it sets the NAME=value pairs, so a locale variable that
  // the case sets survives its removal here.
  std::string line = "exec env";
  for (const char* name : kLocaleVariables) line += std::string(" -u ") + name;
  for (const std::string& name : options.unset) line += " -u " + name;
  for (const auto& [name, value] : options.environment) line += " " + name + "=" + quoted(value);
  return line + " " + command;
}

// The pid separates test processes running at once, the counter the sessions within one process.
std::string uniqueSocketName() {
  static std::atomic<int> counter{0};
  return "quelmora-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

std::filesystem::path makeDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quelmora-tmux-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so the pattern has to be a writable
  // string.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

std::string quelmoraBinary() {
  return QUELMORA_BINARY;
}

std::string tmuxUnavailable() {
  return onPath("tmux") ? "" : "tmux is not installed (tools/install-deps test installs it)";
}

TmuxSession::TmuxSession(SessionOptions options)
    : socketName_(uniqueSocketName()), columns_(options.columns), rows_(options.rows) {
  workingDirectory_ = options.workingDirectory;
  if (workingDirectory_.empty()) {
    workingDirectory_ = makeDirectory();
    ownsDirectory_ = true;
  }
  characterWidth_ = options.characterWidth;
  for (const auto& [name, value] : options.serverEnvironment) {
    serverEnvironment_.push_back(name + "=" + value);
    // The server gets the variable from the client that starts it, and its panes would inherit it;
    // env -u takes it away again from the pane's program.
    options.unset.push_back(name);
  }
  const bool throughShell = !options.shell.empty();
  if (throughShell) {
    // A known prompt, and no start-up file that could change it or the terminal.
    options.environment.emplace_back("PS1", kShellPrompt);
    options.unset.push_back("ENV");
  }
  const std::string first =
      withEnvironment(options, throughShell ? options.shell : options.command);
  // remain-on-exit is set before the pane starts, so that even a program that ends at once
  // leaves its exit status to read.
  try {
    tmux({"set-option", "-g", "remain-on-exit", "on", ";", "new-session", "-d", "-s", kTarget, "-x",
          std::to_string(columns_), "-y", std::to_string(rows_), "-c", workingDirectory_.string(),
          first});
    socketPath_ = trimmed(tmux({"display-message", "-p", "-t", kTarget, "#{socket_path}"}));
    control_.start(client(), kTarget, kClientUnset);
    if (throughShell) {
      if (!waitForText(kShellPrompt)) throw std::runtime_error("the shell shows no prompt");
      typeLine(options.command);
    }
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the server and
    // directory are cleaned up here.
    shutDown();
    throw;
  }
}

TmuxSession::~TmuxSession() {
  shutDown();
}

void TmuxSession::shutDown() {
  control_.stop();
  runChild({"tmux", "-L", socketName_, "kill-server"}, "/dev/null", kClientUnset);
  // The path is still empty when the constructor failed before reading it.
  if (!socketPath_.empty()) unlink(socketPath_.c_str());
  std::error_code ignored;
  // Only a directory made here is removed; one given by the caller stays. The error code keeps a
  // failed removal from throwing out of the destructor.
  if (ownsDirectory_) std::filesystem::remove_all(workingDirectory_, ignored);
}

std::vector<std::string> TmuxSession::client() const {
  std::vector<std::string> command;
  if (!serverEnvironment_.empty()) {
    command.emplace_back("env");
    command.insert(command.end(), serverEnvironment_.begin(), serverEnvironment_.end());
  }
  // -f /dev/null keeps the user's own tmux configuration out of the tests.
  for (const char* word : {"tmux", "-u", "-L", socketName_.c_str(), "-f", "/dev/null"}) {
    command.emplace_back(word);
  }
  return command;
}

std::string TmuxSession::tmux(std::vector<std::string> arguments) const {
  // A command that ends the session ends the control client with it.
  const bool ending = arguments.front().compare(0, 5, "kill-") == 0;
  if (ending) control_.stop();
  if (control_.running()) return control_.run(arguments);
  std::vector<std::string> command = client();
  command.insert(command.end(), arguments.begin(), arguments.end());
  const ChildResult result = runChild(command, "/dev/null", kClientUnset);
  if (!result.exited || result.status != 0) {
    throw std::runtime_error("tmux " + arguments.front() + " failed: " + result.errors);
  }
  return result.output;
}

void TmuxSession::sendKeys(std::initializer_list<std::string> names) {
  sendKeys(std::vector<std::string>(names));
}

void TmuxSession::sendKeys(const std::vector<std::string>& names) {
  std::vector<std::string> command = {"send-keys", "-t", kTarget};
  command.insert(command.end(), names.begin(), names.end());
  tmux(command);
}

void TmuxSession::type(const std::string& text) {
  // -l sends the text as characters: without it, the text "Enter" would press the Enter key.
  tmux({"send-keys", "-t", kTarget, "-l", text});
}

void TmuxSession::typeLine(const std::string& text) {
  type(text);
  sendKeys({"Enter"});
}

void TmuxSession::resize(int columns, int rows) {
  tmux({"resize-window", "-t", kTarget, "-x", std::to_string(columns), "-y", std::to_string(rows)});
  // Updated only after tmux() has returned without throwing, because capture() parses the pane
  // with these sizes.
  columns_ = columns;
  rows_ = rows;
}

PaneGrid TmuxSession::capture() const {
  // -e keeps the colours as escape sequences, and -N keeps the blanks at the ends of lines.
  return parseCapture(tmux({"capture-pane", "-p", "-e", "-N", "-t", kTarget}), columns_, rows_,
                      characterWidth_);
}

PaneState TmuxSession::state() const {
  const std::string line = trimmed(
      tmux({"display-message", "-p", "-t", kTarget,
            "#{cursor_flag}\t#{pane_dead}\t#{pane_pid}\t#{pane_dead_status}\t#{pane_title}"}));
  // The title comes last and takes the rest of the line, so a tab in it does no harm. While the
  // program runs its exit status is empty: "1\t0\t4242\t\tgame" gives pid 4242, deadStatus -1 and
  // title "game".
  std::istringstream fields(line);
  std::string cursor, dead, pid, status;
  PaneState state;
  std::getline(fields, cursor, '\t');
  std::getline(fields, dead, '\t');
  std::getline(fields, pid, '\t');
  std::getline(fields, status, '\t');
  std::getline(fields, state.title);
  state.cursorVisible = cursor == "1";
  state.dead = dead == "1";
  state.pid = pid.empty() ? 0 : std::stoi(pid);
  state.deadStatus = status.empty() ? -1 : std::stoi(status);
  return state;
}

bool TmuxSession::waitFor(const std::function<bool()>& condition,
                          std::chrono::milliseconds deadline) const {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (true) {
    // The condition is tested before the clock, so it runs at least once even with a zero
    // deadline. A slow condition can overrun the deadline, which is looked at only between calls.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

bool TmuxSession::waitForText(const std::string& text, std::chrono::milliseconds deadline) const {
  return waitFor([&] { return capture().contains(text); }, deadline);
}

std::vector<std::pair<int, std::string>> TmuxSession::childrenOf(int pid) {
  std::vector<std::pair<int, std::string>> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    // A process may end between the listing and this read; it is then passed over.
    if (!std::getline(stat, line)) continue;
    // "pid (command) state ppid ...": the command may hold blanks and parentheses.
    const std::size_t close = line.rfind(')');
    const std::size_t open = line.find('(');
    if (close == std::string::npos || open == std::string::npos) continue;
    // Skips the parenthesis and the blank after it. "42 (a) b) S 7" leaves "S 7", so the state is
    // S and the parent 7, and the name below is "a) b".
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    int parent = 0;
    rest >> state >> parent;
    // A zombie has ended and only waits to be reaped, so it does not count as running.
    if (parent == pid && state != 'Z') {
      children.emplace_back(std::stoi(name), line.substr(open + 1, close - open - 1));
    }
  }
  return children;
}

// Reads the shell's pid once, then polls its children. The kernel cuts command names to 15
// characters, so a longer `name` never matches. If several children match, the last one listed is
// returned.
int TmuxSession::waitForChild(const std::string& name, std::chrono::milliseconds deadline) const {
  int found = 0;
  const int shell = state().pid;
  waitFor(
      [&] {
        for (const auto& [pid, command] : childrenOf(shell)) {
          if (command == name) found = pid;
        }
        return found != 0;
      },
      deadline);
  return found;
}

}  // namespace quelmora::terminal_testing
