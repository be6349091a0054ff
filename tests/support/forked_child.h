// Runs part of a test in a forked child, so that it can give up privileges, enter a mount
// namespace of its own or lower its limits without touching the test process, and hands back
// what the child reports. A child that does not finish within its deadline is ended, so that a
// game blocked for ever fails the test in seconds.
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <string>

namespace quelmora::testing {

// Named facts a child hands back: text in, text out, any bytes allowed.
using ChildReport = std::map<std::string, std::string>;

// Far longer than any child of these tests needs.
constexpr unsigned kChildDeadlineSeconds = 20;

// A child process running `body`, started at construction.
class ForkedChild {
 public:
  explicit ForkedChild(const std::function<ChildReport()>& body,
                       unsigned deadlineSeconds = kChildDeadlineSeconds);
  ~ForkedChild();
  ForkedChild(const ForkedChild&) = delete;
  ForkedChild& operator=(const ForkedChild&) = delete;

  // Whether the child is still running; never waits.
  bool running();
  // Waits for the child and returns its report. An exception in the child comes back as the single
  // entry "error". Throws std::runtime_error when the child dies without reporting, naming the
  // deadline when that ended it.
  ChildReport wait();

 private:
  pid_t pid_ = -1;
  int reportPipe_ = -1;
  unsigned deadline_;
  bool exited_ = false;
  int status_ = 0;
};

// Runs `body` in a child process and returns its report (ForkedChild::wait).
ChildReport runInChild(const std::function<ChildReport()>& body,
                       unsigned deadlineSeconds = kChildDeadlineSeconds);

}  // namespace quelmora::testing
