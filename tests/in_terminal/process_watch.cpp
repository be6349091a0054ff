// Processes and terminal input queues, from /proc and the terminal itself.
#include "process_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "input_wait.h"

namespace quelmora::terminal_testing {
namespace {

// The defaults stand for a process that could not be read: a state of 0 equals none of the letters
// the callers compare with.
struct ProcessStat {
  bool found = false;
  std::string name;
  char state = 0;
  int parent = 0;
};

ProcessStat statOf(int pid) {
  ProcessStat stat;
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return stat;
  // "pid (command) state ppid ...": the command may hold blanks and parentheses.
  const std::size_t open = line.find('(');
  // Searched from the end, because the name itself may contain ')'. In "12 (a) b) S 7" the name is
  // "a) b", the state S and the parent 7.
  const std::size_t close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos) return stat;
  stat.found = true;
  stat.name = line.substr(open + 1, close - open - 1);
  // Skips the closing parenthesis and the blank after it.
  std::istringstream rest(line.substr(close + 2));
  rest >> stat.state >> stat.parent;
  return stat;
}

std::vector<int> allProcesses() {
  std::vector<int> pids;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    // Entries whose names are all digits are processes; the others in /proc, such as "self", are
    // passed over. A process listed here may be gone when it is looked up.
    if (name.find_first_not_of("0123456789") == std::string::npos) pids.push_back(std::stoi(name));
  }
  return pids;
}

bool descendsFrom(int pid, int ancestor) {
  // Climbs from parent to parent up to process 1. The limit of 64 steps ends the walk even if
  // parents change while it runs. A process does not count as its own descendant.
  for (int hops = 0; pid > 1 && hops < 64; ++hops) {
    const ProcessStat stat = statOf(pid);
    if (!stat.found) return false;
    if (stat.parent == ancestor) return true;
    pid = stat.parent;
  }
  return false;
}

}  // namespace

// Zombies are left out: they keep their name and parent until they are reaped but no longer run.
// The kernel cuts names to 15 characters, so a longer `name` matches nothing.
std::vector<int> descendantsNamed(int pid, const std::string& name) {
  std::vector<int> found;
  for (int candidate : allProcesses()) {
    const ProcessStat stat = statOf(candidate);
    if (stat.found && stat.name == name && stat.state != 'Z' && descendsFrom(candidate, pid)) {
      found.push_back(candidate);
    }
  }
  return found;
}

// A process not yet reaped by its parent counts as ended, so a caller need not wait for its entry
// to leave /proc.
bool hasEnded(int pid) {
  const ProcessStat stat = statOf(pid);
  return !stat.found || stat.state == 'Z' || stat.state == 'X';
}

bool hasStopped(int pid) {
  return statOf(pid).state == 'T';
}

// A sum over the threads present now, meant for comparing two readings; -1 means that the
// process's thread list could not be opened.
long contextSwitches(int pid) {
  std::error_code error;
  std::filesystem::directory_iterator threads("/proc/" + std::to_string(pid) + "/task", error);
  if (error) return -1;
  long switches = 0;
  for (const auto& thread : threads) {
    std::ifstream status(thread.path() / "status");
    std::string line;
    while (std::getline(status, line)) {
      // Matched at the start of the line, so the first name does not also match the "nonvoluntary"
      // line, which needs its own test.
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
          line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
        switches += std::stol(line.substr(line.find(':') + 1));
      }
    }
  }
  return switches;
}

int queuedInput(const std::string& ttyPath) {
  // O_NOCTTY keeps the terminal from becoming this process's controlling terminal, and O_NONBLOCK
  // keeps the open from waiting.
  const int fd = open(ttyPath.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return -1;
  const int queued = testing::unreadInput(fd);
  close(fd);
  return queued;
}

bool waitsForKeyWithNothingQueued(int pid, const std::string& ttyPath) {
  if (!testing::sleepsInAnInputWait(pid)) return false;
  // The game's own terminal is the pane's, or a converter's (luit) between them.
  std::error_code error;
  const auto ownTerminal =
      std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/fd/0", error);
  if (error) return false;
  // Both queues must be empty, as a key may still be on its way through the converter. A terminal
  // that cannot be opened gives -1, which is not 0, so the answer is then false.
  return queuedInput(ownTerminal.string()) == 0 && queuedInput(ttyPath) == 0;
}

}  // namespace quelmora::terminal_testing
