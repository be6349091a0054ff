// The terminal's end of a pseudo-terminal that a program runs on, held as a terminal emulator
// holds it: it types keys, collects what the program shows, answers the program's cursor position
// requests, and knows when the program waits for the next key instead of guessing from a quiet
// spell. How the program is started, and how its end is seen, is left to what builds on it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

#include "terminal_cursor.h"

namespace quelmora::testing {

class PtyTerminal {
 public:
  static constexpr std::chrono::milliseconds kDeadline{10000};

  // Opens a pseudo-terminal of `columns` x `rows` whose cursor position requests are answered as
  // `answers` says, and whose alternate scroll mode answers as `alternateScroll` says; throws
  // std::runtime_error when there is none to open.
  PtyTerminal(int columns, int rows, CursorAnswers answers,
              AlternateScroll alternateScroll = AlternateScroll::Unanswered);
  virtual ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // The program watched, once started.
  pid_t pid() const { return pid_; }
  // Whether the program has ended (and been waited for).
  virtual bool ended() = 0;

  // Types `bytes` into the terminal; throws std::runtime_error when they cannot all go in.
  void type(const std::string& bytes);
  // Gives the terminal another size, as a terminal window resized does (the program gets
  // SIGWINCH).
  void resize(int columns, int rows);
  // The terminal stops taking output, as a frozen remote session does: from now on nothing the
  // program writes is read, and once its buffer is full the program's writes block.
  void stopReading() { reading_ = false; }
  // The terminal takes output again.
  void readAgain() { reading_ = true; }
  // Fills what the terminal holds of output not taken yet, as if the program had written it, so
  // that the program's next write blocks (while the terminal is not read).
  void fillOutput();
  // Collects output until the program waits for the next key (it has read every byte typed, the
  // terminal holds none unread, and it sleeps in a call that waits for input, twice in a row) or
  // has ended. False when neither happened by `deadline`.
  bool waitForKey(std::chrono::milliseconds deadline = kDeadline);
  // Collects output until the program has ended; whether it did by `deadline`.
  bool collectUntilEnded(std::chrono::milliseconds deadline = kDeadline);

  // Everything the program has shown on the terminal so far, and when the newest byte of it came.
  const std::string& output() const { return output_; }
  std::chrono::steady_clock::time_point lastOutputAt() const { return lastOutputAt_; }
  // Bytes typed and not read yet, or -1 when it cannot tell.
  int unreadInput() const;
  // The write calls the program has made so far (to the terminal or any file), or -1 once it has
  // ended.
  long writeCalls();

 protected:
  // The program's side of the terminal, kept open here to ask about unread input; the other side,
  // which a program started from here must close.
  int programSide() const { return slave_; }
  int terminalSide() const { return master_; }
  void watch(pid_t pid) { pid_ = pid; }
  // A stream from the program to collect together with the terminal (its standard error, say),
  // so that neither can fill up and hold the program.
  void alsoCollect(int fd, std::string& into);
  // Collects what came within `timeoutMilliseconds`, answering cursor position requests; whether
  // anything came.
  bool collect(int timeoutMilliseconds);

 private:
  bool waitsForKey() const;

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  int otherStream_ = -1;
  std::string* otherOutput_ = nullptr;
  long expectedReads_ = 0;
  std::string output_;
  std::chrono::steady_clock::time_point lastOutputAt_;
  TerminalCursor cursor_;
  bool reading_ = true;
};

}  // namespace quelmora::testing
