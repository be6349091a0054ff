// A forked child of the test process that runs on a pseudo-terminal of its own, and the parent's
// side of it: type keys, and collect what the child shows until it waits for the next key.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace quelmora::cost {

class PtyChild {
 public:
  // Forks; the child gets a new pseudo-terminal of `columns` x `rows` as standard input, output
  // and controlling terminal, runs `body` and ends with its result as exit status.
  PtyChild(int columns, int rows, const std::function<int()>& body);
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

 private:
  bool collect(int timeoutMilliseconds);
  bool ended();
  bool waiting() const;
  long bytesRead() const;

  pid_t pid_ = -1;
  int master_ = -1;
  int slave_ = -1;
  long expectedReads_ = 0;
  int status_ = -1;
  bool ended_ = false;
  std::string output_;
};

}  // namespace quelmora::cost
