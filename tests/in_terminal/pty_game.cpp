// Starting the game on a new pseudo-terminal, and watching it there.
#include "pty_game.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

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
    : PtyTerminal(kColumns, kRows, testing::CursorAnswers::Narrow, options.alternateScroll) {
  directory_ = options.workingDirectory;
  if (directory_.empty()) {
    directory_ = makeDirectory();
    ownsDirectory_ = true;
  }
  int errorPipe[2];
  if (pipe(errorPipe) != 0) throw std::runtime_error("pipe failed");
  errors_ = errorPipe[0];
  alsoCollect(errors_, errorText_);
  const int slave = programSide();
  if (options.nonBlocking) fcntl(slave, F_SETFL, fcntl(slave, F_GETFL) | O_NONBLOCK);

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
  modesBefore_ = modes();
  flagsBefore_ = flags();
  leader_ = fork();
  if (leader_ < 0) throw std::runtime_error("fork failed");
  if (leader_ == 0) {
    close(terminalSide());
    close(errorPipe[0]);
    close(reportPipe[0]);
    leadTheSession(slave, errorPipe[1], reportPipe[1], options, directory.c_str(), argv,
                   envp.data());
  }
  close(errorPipe[1]);
  close(reportPipe[1]);
  report_ = reportPipe[0];
  pid_t game = -1;
  if (read(report_, &game, sizeof game) != sizeof game || game <= 0) {
    throw std::runtime_error("the game did not start");
  }
  watch(game);
}

PtyGame::~PtyGame() {
  if (pid() > 0 && !ended()) kill(pid(), SIGKILL);
  if (leader_ > 0) waitpid(leader_, nullptr, 0);
  for (int fd : {errors_, report_}) {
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

int PtyGame::waitForEnd(std::chrono::milliseconds deadline) {
  return collectUntilEnded(deadline) ? status_ : -1;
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
  tcgetattr(programSide(), &modes);
  return modes;
}

int PtyGame::flags() const {
  return fcntl(programSide(), F_GETFL);
}

}  // namespace quelmora::terminal_testing
