// Forks, runs the body in the child under an alarm and carries its report back through a pipe.
#include "forked_child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <system_error>

namespace quelmora::testing {
namespace {

// Each entry as "<key length> <value length>\n<key><value>".
std::string encode(const ChildReport& report) {
  std::string bytes;
  for (const auto& [key, value] : report) {
    bytes += std::to_string(key.size()) + ' ' + std::to_string(value.size()) + '\n' + key + value;
  }
  return bytes;
}

ChildReport decode(const std::string& bytes) {
  ChildReport report;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t keyLength = 0;
    std::size_t valueLength = 0;
    int headerLength = 0;
    if (std::sscanf(bytes.c_str() + at, "%zu %zu\n%n", &keyLength, &valueLength, &headerLength) !=
            2 ||
        headerLength == 0 || at + headerLength + keyLength + valueLength > bytes.size()) {
      throw std::runtime_error("the child's report is garbled");
    }
    at += static_cast<std::size_t>(headerLength);
    std::string key = bytes.substr(at, keyLength);
    report[key] = bytes.substr(at + keyLength, valueLength);
    at += keyLength + valueLength;
  }
  return report;
}

void writeAll(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

std::string readAll(int fd) {
  std::string bytes;
  char buffer[4096];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

ForkedChild::ForkedChild(const std::function<ChildReport()>& body, unsigned deadlineSeconds)
    : deadline_(deadlineSeconds) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  // Buffered output would otherwise be written twice, once by each process.
  std::fflush(nullptr);
  pid_ = ::fork();
  if (pid_ < 0) throw std::system_error(errno, std::generic_category(), "fork");
  if (pid_ == 0) {
    ::close(pipeEnds[0]);
    // SIGALRM's default action ends the child; the parent sees which signal it was.
    ::alarm(deadlineSeconds);
    ChildReport report;
    try {
      report = body();
    } catch (const std::exception& error) {
      report = {{"error", error.what()}};
    } catch (...) {
      report = {{"error", "an exception that is no std::exception"}};
    }
    writeAll(pipeEnds[1], encode(report));
    // _exit: the parent's exit handlers and the test framework's must not run twice.
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  reportPipe_ = pipeEnds[0];
}

ForkedChild::~ForkedChild() {
  if (reportPipe_ >= 0) ::close(reportPipe_);
  if (!exited_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
  }
}

bool ForkedChild::running() {
  if (exited_) return false;
  exited_ = ::waitpid(pid_, &status_, WNOHANG) == pid_;
  return !exited_;
}

ChildReport ForkedChild::wait() {
  // Read first: a child blocks on a full pipe until its report is taken.
  const std::string bytes = readAll(reportPipe_);
  ::close(reportPipe_);
  reportPipe_ = -1;
  while (!exited_) {
    const pid_t waited = ::waitpid(pid_, &status_, 0);
    exited_ = waited == pid_ || (waited < 0 && errno != EINTR);
  }
  if (WIFSIGNALED(status_) && WTERMSIG(status_) == SIGALRM) {
    throw std::runtime_error("the child did not finish within " + std::to_string(deadline_) +
                             " s: something blocked");
  }
  if (!WIFEXITED(status_) || WEXITSTATUS(status_) != 0) {
    throw std::runtime_error("the child died without reporting (wait status " +
                             std::to_string(status_) + ")");
  }
  return decode(bytes);
}

ChildReport runInChild(const std::function<ChildReport()>& body, unsigned deadlineSeconds) {
  return ForkedChild(body, deadlineSeconds).wait();
}

}  // namespace quelmora::testing
