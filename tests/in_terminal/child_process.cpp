/*
 * Starts other programs by fork and exec, and looks for programs on PATH. Both ways of starting
 * build the argument and environment arrays before the fork, then wire pipes to the child's
 * standard streams. The one that waits drains output and errors to their end before it reaps the
 * child and decodes its status. The other returns at once, and its caller takes over the process
 * and the pipe ends.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace quelmora::terminal_testing {
namespace {

// Also the result when the input file cannot be opened, so a caller sees a normal exit with status
// 127 rather than an exception.
constexpr int kExecFailedStatus = 127;
constexpr std::size_t kChunk = 4096;

// A pipe whose ends no program the child runs inherits.
bool closeOnExecPipe(int (&ends)[2]) {
  return pipe(ends) == 0 && fcntl(ends[0], F_SETFD, FD_CLOEXEC) == 0 &&
         fcntl(ends[1], F_SETFD, FD_CLOEXEC) == 0;
}

// Reads both pipes until both are closed, so that neither child stream can fill up and stall it.
void drain(int outputFd, int errorFd, std::string& output, std::string& errors) {
  pollfd fds[2] = {{outputFd, POLLIN, 0}, {errorFd, POLLIN, 0}};
  std::string* targets[2] = {&output, &errors};
  int open = 2;
  while (open > 0) {
    // The infinite timeout is no hang as long as some process holds a write end, since closing the
    // last one wakes poll with POLLHUP.
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[kChunk];
      const ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
      if (count > 0) {
        targets[i]->append(buffer, static_cast<std::size_t>(count));
      } else if (count == 0 || errno != EINTR) {
        close(fds[i].fd);
        // poll skips negative descriptors, so the stream still open is waited for alone.
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

// This process's environment less the variables named in `unset`; made before fork, so that the
// child only calls async-signal-safe functions.
std::vector<char*> environmentWithout(const std::vector<std::string>& unset) {
  // The entries point into environ itself, so the array holds only while the environment is
  // unchanged.
  std::vector<char*> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    bool removed = false;
    for (const std::string& name : unset) {
      // The equals sign makes the whole name match: "TERM" removes "TERM=xterm" but keeps
      // "TERMINFO=/x".
      const std::string prefix = name + "=";
      removed = removed || std::string(*variable).compare(0, prefix.size(), prefix) == 0;
    }
    if (!removed) environment.push_back(*variable);
  }
  environment.push_back(nullptr);
  return environment;
}

// The pointers borrow from `arguments`, which must outlive the array. The closing null is what
// exec needs to find the end.
std::vector<char*> argumentVector(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

ChildResult runChild(const std::vector<std::string>& arguments, const std::string& inputPath,
                     const std::vector<std::string>& unset) {
  int outputPipe[2];
  int errorPipe[2];
  if (pipe(outputPipe) != 0 || pipe(errorPipe) != 0) throw std::runtime_error("pipe failed");
  std::vector<char*> argv = argumentVector(arguments);
  std::vector<char*> environment = environmentWithout(unset);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int input = open(inputPath.c_str(), O_RDONLY);
    if (input < 0) _exit(kExecFailedStatus);
    dup2(input, STDIN_FILENO);
    dup2(outputPipe[1], STDOUT_FILENO);
    dup2(errorPipe[1], STDERR_FILENO);
    close(input);
    close(outputPipe[0]);
    close(outputPipe[1]);
    close(errorPipe[0]);
    close(errorPipe[1]);
    // The program is looked up in this process's PATH, even when `unset` takes PATH out of the
    // child's environment.
    execvpe(argv[0], argv.data(), environment.data());
    // Unlike exit, _exit neither runs the parent's exit handlers nor flushes its copied stdio
    // buffers a second time.
    _exit(kExecFailedStatus);
  }
  // While this process held a write end, drain would never see end of file.
  close(outputPipe[1]);
  close(errorPipe[1]);
  ChildResult result;
  // Comes before waitpid because a child blocked on a full pipe would never end.
  drain(outputPipe[0], errorPipe[0], result.output, result.errors);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) {
    result.exited = true;
    result.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  return result;
}

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string directories = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // With "/usr/bin:/bin" the passes start at 0 and 9, and 14 ends the loop. Equality is let in so
  // that a trailing colon still yields its empty last entry.
  while (start <= directories.size()) {
    std::size_t end = directories.find(':', start);
    if (end == std::string::npos) end = directories.size();
    // An empty entry is the working directory.
    const std::string directory = end > start ? directories.substr(start, end - start) : ".";
    const std::string file = directory + "/" + program;
    struct stat status = {};
    if (stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        access(file.c_str(), X_OK) == 0) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

RunningChild startChild(const std::vector<std::string>& arguments,
                        const std::vector<std::string>& unset) {
  int toChild[2];
  int fromChild[2];
  if (!closeOnExecPipe(toChild) || !closeOnExecPipe(fromChild)) {
    throw std::runtime_error("pipe failed");
  }
  std::vector<char*> argv = argumentVector(arguments);
  std::vector<char*> environment = environmentWithout(unset);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int discard = open("/dev/null", O_WRONLY);
    // The copies dup2 makes lack the close-on-exec flag, so they survive exec while the original
    // pipe ends close.
    dup2(toChild[0], STDIN_FILENO);
    dup2(fromChild[1], STDOUT_FILENO);
    dup2(discard, STDERR_FILENO);
    execvpe(argv[0], argv.data(), environment.data());
    _exit(kExecFailedStatus);
  }
  close(toChild[0]);
  close(fromChild[1]);
  return {pid, toChild[1], fromChild[0]};
}

}  // namespace quelmora::terminal_testing
