// The game binary on a pseudo-terminal of its own, without tmux: for what needs no terminal
// emulator to see (exit statuses, terminal settings before and after, the bytes the game wrote,
// its CPU time), so that long tables of cases stay cheap. A small stand-in for a shell leads the
// terminal's session and starts the game as a job in the foreground, so that the game can be
// stopped and continued as under a shell. The test keeps the terminal's other end and a
// descriptor of the game's side, which shares the game's file status flags.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "terminal_cursor.h"

namespace quelmora::terminal_testing {

struct PtyGameOptions {
  // The game's whole environment.
  std::vector<std::pair<std::string, std::string>> environment = {{"TERM", "xterm-256color"},
                                                                  {"LANG", "C.UTF-8"}};
  bool nonBlocking =
      false;  // the terminal starts in non-blocking mode, as a crashed program left it
  long fileSizeLimit = -1;                 // RLIMIT_FSIZE in bytes, or -1 for none
  std::filesystem::path workingDirectory;  // empty: a fresh directory, removed at the end
};

class PtyGame {
 public:
  static constexpr std::chrono::milliseconds kDeadline{10000};

  explicit PtyGame(PtyGameOptions options = {});
  ~PtyGame();
  PtyGame(const PtyGame&) = delete;
  PtyGame& operator=(const PtyGame&) = delete;

  pid_t pid() const { return pid_; }
  const std::filesystem::path& directory() const { return directory_; }
  // Everything the game has written to the terminal so far, and to standard error.
  const std::string& output() const { return output_; }
  const std::string& errors();

  void type(const std::string& bytes);
  // Gives the terminal another size, as a terminal window resized does (the game gets SIGWINCH).
  void resize(int columns, int rows);
  // The terminal stops taking output, as a frozen remote session does: from now on nothing the
  // game writes is read, and once its buffer is full the game's writes block.
  void stopReading() { reading_ = false; }
  // The terminal takes output again.
  void readAgain() { reading_ = true; }
  // Fills what the terminal holds of output not taken yet, as if the game had written it, so that
  // the game's next write blocks (while the terminal is not read).
  void fillOutput();
  // Collects output until the game has read every byte typed and waits for the next key, or has
  // ended. False when neither happened by `deadline`.
  bool waitForKey(std::chrono::milliseconds deadline = kDeadline);
  // Collects output until the game has ended; its wait status, or -1 when it still runs at
  // `deadline`.
  int waitForEnd(std::chrono::milliseconds deadline = kDeadline);
  bool ended();

  // The terminal's settings now, the file status flags of the game's side of it, and the bytes
  // typed and not read.
  termios modes() const;
  int flags() const;
  int unreadInput() const;
  // The CPU time the game has used so far.
  std::chrono::nanoseconds cpuTime() const;

 private:
  // Collects what the game wrote to the terminal and to standard error within the timeout;
  // whether anything came on the terminal.
  bool collect(int timeoutMilliseconds);

  pid_t pid_ = -1;
  pid_t leader_ = -1;  // the stand-in for a shell that started the game
  int report_ = -1;    // where it reports the game's pid and wait status
  int master_ = -1;
  int slave_ = -1;
  int errors_ = -1;
  std::filesystem::path directory_;
  bool ownsDirectory_ = false;
  long expectedReads_ = 0;
  bool ended_ = false;
  bool reading_ = true;
  int status_ = -1;
  std::string output_;
  std::string errorText_;
  // Answers the game's cursor position requests, as a terminal does.
  testing::TerminalCursor cursor_;
};

}  // namespace quelmora::terminal_testing
