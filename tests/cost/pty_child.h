// A forked child of the test process that runs on a pseudo-terminal of its own, and the parent's
// side of it: type keys, and collect what the child shows until it waits for the next key. Like a
// terminal, the parent answers the child's cursor position requests.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

#include "terminal_cursor.h"

namespace quelmora::cost {

using quelmora::testing::CursorAnswers;
using quelmora::testing::TerminalCursor;

class PtyChild {
 public:
  // Forks; the child gets a new pseudo-terminal of `columns` x `rows` as standard input, output
  // and controlling terminal, runs `body` and ends with its result as exit status. Cursor
  // position requests are answered as `answers` says, while output is collected.
  PtyChild(int columns, int rows, const std::function<int()>& body,
           CursorAnswers answers = CursorAnswers::Narrow);
  ~PtyChild();
  PtyChild(const PtyChild&) = delete;
  PtyChild& operator=(const PtyChild&) = delete;

  bool started() const { return pid_ > 0; }

  void type(const std::string& keys);

  // Collects output until the child waits for the next key (it has read every byte typed, sleeps
  // in a read or poll, and has shown everything) or has ended. Returns the bytes collected, or
  // false in `inTime` when neither happened within ten seconds.
  std::string waitForKey(bool& inTime);

  // Waits for the child to end; its exit status, or -1 when it did not end normally.
  int finish();

  // The write calls the child has made so far (to the terminal or any file), or -1 once it has
  // ended.
  long writeCalls() const;

 private:
  bool collect(int timeoutMilliseconds);
  bool ended();
  bool waiting() const;
  long bytesRead() const;
  // A count of /proc/PID/io by name, or -1 when it cannot be read.
  long ioCount(const std::string& name) const;

  pid_t pid_ = -1;
  int master_ = -1;
  int slave_ = -1;
  long expectedReads_ = 0;
  int status_ = -1;
  bool ended_ = false;
  std::string output_;
  TerminalCursor cursor_;
};

}  // namespace quelmora::cost
