// Knowing that the child waits for a key, rather than guessing from a quiet spell, keeps the
// per-key figures exact: the bytes read count (/proc/PID/io) has caught up with what was typed,
// the terminal holds no unread input, and the child sleeps in one of the calls that wait for it.
#include "pty_child.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "input_wait.h"

namespace quelmora::cost {
namespace {

constexpr auto kPatience = std::chrono::seconds(10);

}  // namespace

PtyChild::PtyChild(int columns, int rows, const std::function<int()>& body, CursorAnswers answers)
    : cursor_(columns, rows, answers) {
  winsize size = {};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
  // Output this process still holds would otherwise be written again by the child, onto its
  // terminal, whenever the child flushes.
  std::fflush(nullptr);
  pid_ = fork();
  if (pid_ != 0) return;
  int status = 127;
  setsid();
  ioctl(slave_, TIOCSCTTY, 0);
  dup2(slave_, STDIN_FILENO);
  dup2(slave_, STDOUT_FILENO);
  close(master_);
  close(slave_);
  try {
    status = body();
  } catch (...) {
  }
  _exit(status);  // never back into the test framework
}

PtyChild::~PtyChild() {
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

void PtyChild::type(const std::string& keys) {
  // The terminal hands typed bytes on a little later: the count sampled now tells when the child
  // has really taken them.
  expectedReads_ = bytesRead() + static_cast<long>(keys.size());
  if (write(master_, keys.data(), keys.size()) < 0) std::perror("write to the terminal");
}

std::string PtyChild::waitForKey(bool& inTime) {
  const std::size_t start = output_.size();
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  int settled = 0;
  inTime = false;
  while (std::chrono::steady_clock::now() < deadline) {
    if (collect(2)) {
      settled = 0;
      continue;
    }
    if (ended()) {
      while (collect(0)) {
      }
      inTime = true;
      break;
    }
    // Twice in a row, so that a child just woken by the last key is not taken for a waiting one.
    settled = waiting() ? settled + 1 : 0;
    if (settled == 2) {
      inTime = true;
      break;
    }
  }
  return output_.substr(start);
}

int PtyChild::finish() {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!ended() && std::chrono::steady_clock::now() < deadline) collect(5);
  if (!ended()) return -1;
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

bool PtyChild::collect(int timeoutMilliseconds) {
  pollfd ready = {master_, POLLIN, 0};
  if (poll(&ready, 1, timeoutMilliseconds) <= 0 || (ready.revents & POLLIN) == 0) return false;
  char bytes[4096];
  const ssize_t count = read(master_, bytes, sizeof bytes);
  if (count <= 0) return false;
  output_.append(bytes, static_cast<std::size_t>(count));
  const std::string replies = cursor_.feed(bytes, static_cast<std::size_t>(count));
  if (!replies.empty() && write(master_, replies.data(), replies.size()) < 0) {
    std::perror("answer on the terminal");
  }
  return true;
}

bool PtyChild::ended() {
  if (!ended_ && waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
  return ended_;
}

long PtyChild::bytesRead() const {
  return ioCount("rchar");
}

long PtyChild::writeCalls() const {
  return ended_ ? -1 : ioCount("syscw");
}

long PtyChild::ioCount(const std::string& name) const {
  std::ifstream io("/proc/" + std::to_string(pid_) + "/io");
  std::string field;
  long value = 0;
  while (io >> field >> value) {
    if (field == name + ":") return value;
  }
  return -1;
}

bool PtyChild::waiting() const {
  if (bytesRead() < expectedReads_) return false;
  return testing::unreadInput(slave_) == 0 && testing::sleepsInAnInputWait(pid_);
}

}  // namespace quelmora::cost
