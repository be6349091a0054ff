// Starting the game on a new pseudo-terminal, and watching it there.
#include "pty_game.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "input_wait.h"
#include "process_watch.h"
#include "tmux_driver.h"

namespace quelmora::terminal_testing {
namespace {

constexpr int kColumns = 80;
constexpr int kRows = 30;
constexpr int kExecFailedStatus = 127;

std::filesystem::path makeDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quelmora-pty-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// In the forked game, before exec: only async-signal-safe calls.
[[noreturn]] void becomeTheGame(int slave, int errors, const PtyGameOptions& options,
                                const char* directory, char* const argv[], char* const envp[]) {
  // A job of its own in the foreground, as a shell starts a program.
  setpgid(0, 0);
  tcsetpgrp(slave, getpid());
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  dup2(errors, STDERR_FILENO);
  // Dispositions and the signal mask as a shell gives a program it starts.
  struct sigaction defaults = {};
  defaults.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &defaults, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const rlimit noCore = {0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  if (options.fileSizeLimit >= 0) {
    const rlimit size = {static_cast<rlim_t>(options.fileSizeLimit),
                         static_cast<rlim_t>(options.fileSizeLimit)};
    setrlimit(RLIMIT_FSIZE, &size);
  }
  if (chdir(directory) != 0) _exit(kExecFailedStatus);
  execve(argv[0], argv, envp);
  _exit(kExecFailedStatus);
}

// In the forked stand-in for a shell: it leads the terminal's session, starts the game as a job
// of its own (so that the game can be stopped, as a job of an interactive shell can), and passes
// on the game's pid and then its wait status.
[[noreturn]] void leadTheSession(int slave, int errors, int report, const PtyGameOptions& options,
                                 const char* directory, char* const argv[], char* const envp[]) {
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  signal(SIGTTOU, SIG_IGN);  // the game takes the foreground, as a shell's job does
  const pid_t game = fork();
  if (game == 0) {
    close(report);
    becomeTheGame(slave, errors, options, directory, argv, envp);
  }
  if (write(report, &game, sizeof game) != sizeof game || game < 0) _exit(1);
  int status = 0;
  while (waitpid(game, &status, 0) < 0 && errno == EINTR) {
  }
  _exit(write(report, &status, sizeof status) == sizeof status ? 0 : 1);
}

}  // namespace

PtyGame::PtyGame(PtyGameOptions options)
    : cursor_(kColumns, kRows, testing::CursorAnswers::Narrow) {
  directory_ = options.workingDirectory;
  if (directory_.empty()) {
    directory_ = makeDirectory();
    ownsDirectory_ = true;
  }
  winsize size = {};
  size.ws_col = kColumns;
  size.ws_row = kRows;
  int errorPipe[2];
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0 || pipe(errorPipe) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  errors_ = errorPipe[0];
  if (options.nonBlocking) fcntl(slave_, F_SETFL, fcntl(slave_, F_GETFL) | O_NONBLOCK);

  // Everything the child needs is made before fork.
  std::string binary = quelmoraBinary();
  char* const argv[] = {binary.data(), nullptr};
  std::vector<std::string> variables;
  for (const auto& [name, value] : options.environment) variables.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  const std::string directory = directory_.string();

  int reportPipe[2];
  if (pipe(reportPipe) != 0) throw std::runtime_error("pipe failed");
  leader_ = fork();
  if (leader_ < 0) throw std::runtime_error("fork failed");
  if (leader_ == 0) {
    close(master_);
    close(errorPipe[0]);
    close(reportPipe[0]);
    leadTheSession(slave_, errorPipe[1], reportPipe[1], options, directory.c_str(), argv,
                   envp.data());
  }
  close(errorPipe[1]);
  close(reportPipe[1]);
  report_ = reportPipe[0];
  if (read(report_, &pid_, sizeof pid_) != sizeof pid_ || pid_ <= 0) {
    throw std::runtime_error("the game did not start");
  }
}

PtyGame::~PtyGame() {
  if (pid_ > 0 && !ended()) kill(pid_, SIGKILL);
  if (leader_ > 0) waitpid(leader_, nullptr, 0);
  for (int fd : {master_, slave_, errors_, report_}) {
    if (fd >= 0) close(fd);
  }
  std::error_code ignored;
  if (ownsDirectory_) std::filesystem::remove_all(directory_, ignored);
}

const std::string& PtyGame::errors() {
  while (collect(0)) {
  }
  return errorText_;
}

void PtyGame::type(const std::string& bytes) {
  // The terminal hands typed bytes on a little later: the count sampled now tells when the game
  // has really taken them.
  expectedReads_ = bytesRead(pid_) + static_cast<long>(bytes.size());
  if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("cannot type into the terminal");
  }
}

void PtyGame::resize(int columns, int rows) {
  winsize size = {};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  if (ioctl(master_, TIOCSWINSZ, &size) != 0)
    throw std::runtime_error("cannot resize the terminal");
}

void PtyGame::fillOutput() {
  // The game's side opened anew: non-blocking for this writer alone.
  const int side = open(ptsname(master_), O_WRONLY | O_NONBLOCK | O_NOCTTY);
  if (side < 0) throw std::runtime_error("cannot open the game's side of the terminal");
  const std::string filler(4096, '.');
  // The kernel moves output on towards the terminal's own buffer a little later, which makes room
  // again: filled until no room comes for a while.
  constexpr int kQuietMilliseconds = 100;
  pollfd room = {side, POLLOUT, 0};
  do {
    while (write(side, filler.data(), filler.size()) > 0) {
    }
  } while (poll(&room, 1, kQuietMilliseconds) > 0);
  close(side);
}

bool PtyGame::waitForKey(std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  int waiting = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (collect(2)) {
      waiting = 0;
      continue;
    }
    if (ended()) return true;
    // Twice in a row, so that a game just woken by the last key is not taken for a waiting one.
    const bool allRead = bytesRead(pid_) >= expectedReads_ && unreadInput() == 0;
    waiting = allRead && testing::sleepsInAnInputWait(pid_) ? waiting + 1 : 0;
    if (waiting == 2) return true;
  }
  return false;
}

int PtyGame::waitForEnd(std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!ended() && std::chrono::steady_clock::now() < end) collect(5);
  while (collect(0)) {
  }
  return ended() ? status_ : -1;
}

bool PtyGame::ended() {
  pollfd reported = {report_, POLLIN, 0};
  if (!ended_ && poll(&reported, 1, 0) > 0) {
    ended_ = read(report_, &status_, sizeof status_) == sizeof status_;
  }
  return ended_;
}

termios PtyGame::modes() const {
  termios modes = {};
  tcgetattr(slave_, &modes);
  return modes;
}

int PtyGame::flags() const {
  return fcntl(slave_, F_GETFL);
}

int PtyGame::unreadInput() const {
  return testing::unreadInput(slave_);
}

std::chrono::nanoseconds PtyGame::cpuTime() const {
  // The first number of schedstat: nanoseconds spent running.
  std::ifstream schedstat("/proc/" + std::to_string(pid_) + "/schedstat");
  long long running = 0;
  schedstat >> running;
  return std::chrono::nanoseconds(running);
}

bool PtyGame::collect(int timeoutMilliseconds) {
  // Both streams at once, so that neither can fill up and hold the game (unless the terminal is
  // to stop taking output).
  pollfd ready[] = {{reading_ ? master_ : -1, POLLIN, 0}, {errors_, POLLIN, 0}};
  if (poll(ready, 2, timeoutMilliseconds) <= 0) return false;
  bool any = false;
  std::string* streams[] = {&output_, &errorText_};
  for (int i = 0; i < 2; ++i) {
    if ((ready[i].revents & POLLIN) == 0) continue;
    char bytes[4096];
    const ssize_t count = read(ready[i].fd, bytes, sizeof bytes);
    if (count <= 0) continue;
    streams[i]->append(bytes, static_cast<std::size_t>(count));
    if (i == 0) {
      any = true;
      const std::string replies = cursor_.feed(bytes, static_cast<std::size_t>(count));
      if (!replies.empty() && write(master_, replies.data(), replies.size()) < 0) {
        throw std::runtime_error("cannot answer the game's cursor position request");
      }
    }
  }
  return any;
}

}  // namespace quelmora::terminal_testing
