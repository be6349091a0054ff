// A child of this process that runs on a pseudo-terminal of its own, with the terminal as its
// standard input, output and controlling terminal: a function of the test, forked so that it runs
// in-process, or a program started as a shell starts it. This process holds the terminal's end.
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "pty_terminal.h"

namespace quelmora::testing {

class PtyChild : public PtyTerminal {
 public:
  // Forks a child on a new pseudo-terminal of `columns` x `rows`, which runs `body` and ends
  // with its result as exit status (standard error stays this process's). Cursor position
  // requests are answered as `answers` says, while output is collected. Throws
  // std::runtime_error when there is no terminal or no child.
  PtyChild(int columns, int rows, const std::function<int()>& body,
           CursorAnswers answers = CursorAnswers::Narrow);
  // Starts `argv` with the whole `environment` ("NAME=value") in `directory`, standard error on
  // the terminal too. Spawned, not forked, so that no copy of this process is counted in the
  // program's CPU time and memory.
  PtyChild(int columns, int rows, const std::vector<std::string>& argv,
           const std::vector<std::string>& environment, const std::string& directory,
           CursorAnswers answers = CursorAnswers::Narrow);
  ~PtyChild() override;

  bool ended() override;
  // Waits for the child to end; its exit status, or -1 when it did not end normally in time.
  int finish();

  // When the child was started, and the CPU time (user and system) it used in all, once ended.
  std::chrono::steady_clock::time_point startedAt() const { return startedAt_; }
  std::chrono::microseconds cpuTimeUsed() const;

 private:
  std::chrono::steady_clock::time_point startedAt_;
  bool ended_ = false;
  int status_ = -1;
  rusage usage_ = {};
};

}  // namespace quelmora::testing
