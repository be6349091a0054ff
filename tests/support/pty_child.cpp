/*
 * Starts a child on the pseudo-terminal that the base class opened, and collects its end. Both
 * constructors give the child a new session before it takes the terminal, then hand its process id
 * to watch(), on which the base class's waiting and counting rest. ended() is the one place that
 * reaps a child which ends by itself, storing its status and resource usage; finish() and
 * cpuTimeUsed() read what it stored. The destructor kills and reaps a child that still runs.
 */
#include "pty_child.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace quelmora::testing {

PtyChild::PtyChild(int columns, int rows, const std::function<int()>& body, CursorAnswers answers)
    : PtyTerminal(columns, rows, answers) {
  // Output this process still holds would otherwise be written again by the child, onto its
  // terminal, whenever the child flushes.
  std::fflush(nullptr);
  startedAt_ = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid > 0) {
    watch(pid);
    return;
  }
  // This status stands when body throws: the exception is swallowed below and the child exits with
  // 127.
  int status = 127;
  // Only a session leader without a controlling terminal can take one, so setsid() has to come
  // before TIOCSCTTY.
  setsid();
  ioctl(programSide(), TIOCSCTTY, 0);
  dup2(programSide(), STDIN_FILENO);
  dup2(programSide(), STDOUT_FILENO);
  // Descriptors 0 and 1 keep the program's side open. A copy of the other end left in the child
  // would keep the terminal from hanging up when this process closes its own.
  close(terminalSide());
  close(programSide());
  try {
    status = body();
  } catch (...) {
  }
  // _exit() does not flush stdio buffers, so body must flush whatever it printed.
  _exit(status);  // never back into the test framework
}

PtyChild::PtyChild(int columns, int rows, const std::vector<std::string>& argv,
                   const std::vector<std::string>& environment, const std::string& directory,
                   CursorAnswers answers)
    : PtyTerminal(columns, rows, answers) {
  // The arrays of pointers that execve takes, ending in a null pointer.
  const auto pointers = [](const std::vector<std::string>& strings) {
    std::vector<char*> list;
    for (const std::string& string : strings) list.push_back(const_cast<char*>(string.c_str()));
    list.push_back(nullptr);
    return list;
  };
  const std::vector<char*> arguments = pointers(argv);
  const std::vector<char*> variables = pointers(environment);
  const char* const terminal = ttyname(programSide());
  if (terminal == nullptr) throw std::runtime_error("the terminal has no name");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Opened by the leader of a new session, the terminal becomes its controlling terminal.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, terminal, O_RDWR, 0);
  // File actions run in the order they are added: the terminal must be open as standard input
  // before it is copied, and the inherited descriptors are closed after that.
  posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, terminalSide());
  posix_spawn_file_actions_addclose(&actions, programSide());
  // The directory changes before the program is executed, so a relative path in argv[0] is looked
  // up from `directory`.
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The new session is made before the file actions run, which lets the open above claim the
  // terminal.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

  std::fflush(nullptr);
  startedAt_ = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int error =
      posix_spawn(&pid, arguments[0], &actions, &attributes, arguments.data(), variables.data());
  // Both objects are released before the error is looked at, so the throw leaks neither.
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + argv.at(0));
  watch(pid);
}

PtyChild::~PtyChild() {
  if (!ended()) {
    kill(pid(), SIGKILL);
    // SIGKILL cannot be caught or ignored, so this blocking wait returns and leaves no zombie.
    waitpid(pid(), nullptr, 0);
  }
}

bool PtyChild::ended() {
  // Once reaped, the process id may be given to another process, so ended_ stops further waits.
  // While the child runs, WNOHANG makes wait4 return 0.
  if (!ended_ && wait4(pid(), &status_, WNOHANG, &usage_) == pid()) ended_ = true;
  return ended_;
}

int PtyChild::finish() {
  // Collecting output while waiting keeps a child from blocking on a full terminal. A child that
  // misses the deadline is left running, for the destructor to kill.
  if (!collectUntilEnded()) return -1;
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

std::chrono::microseconds PtyChild::cpuTimeUsed() const {
  const auto microseconds = [](const timeval& time) {
    return std::chrono::seconds(time.tv_sec) + std::chrono::microseconds(time.tv_usec);
  };
  // 1 s and 250000 µs of user time with 50000 µs of system time give 1300000 µs. Before ended()
  // has reaped the child, usage_ is still zero.
  return microseconds(usage_.ru_utime) + microseconds(usage_.ru_stime);
}

}  // namespace quelmora::testing
