// The game binary on a pseudo-terminal of its own, without tmux: for what needs no terminal
// emulator to see (exit statuses, terminal settings before and after, the bytes the game wrote,
// whether it waits), so that long tables of cases stay cheap. A small stand-in for a shell leads
// the terminal's session and starts the game as a job in the foreground, so that the game can be
// stopped and continued as under a shell. The test keeps the terminal's other end and a
// descriptor of the game's side, which shares the game's file status flags; typing, collecting and
// waiting for a key are the shared driver's (PtyTerminal).
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "pty_terminal.h"

namespace quelmora::terminal_testing {

struct PtyGameOptions {
  // The game's whole environment.
  std::vector<std::pair<std::string, std::string>> environment = {{"TERM", "xterm-256color"},
                                                                  {"LANG", "C.UTF-8"}};
  bool nonBlocking =
      false;  // the terminal starts in non-blocking mode, as a crashed program left it
  long fileSizeLimit = -1;                 // RLIMIT_FSIZE in bytes, or -1 for none
  std::filesystem::path workingDirectory;  // empty: a fresh directory, removed at the end
  // The terminal's alternate scroll mode as it answers the game: on, as in VTE's terminals, so
  // that every way out shows whether the game gives it back.
  testing::AlternateScroll alternateScroll = testing::AlternateScroll::On;
};

class PtyGame : public testing::PtyTerminal {
 public:
  explicit PtyGame(PtyGameOptions options = {});
  ~PtyGame() override;

  const std::filesystem::path& directory() const { return directory_; }
  // Everything the game has written to standard error so far.
  const std::string& errors();

  // Collects output until the game has ended; its wait status, or -1 when it still runs at
  // `deadline`.
  int waitForEnd(std::chrono::milliseconds deadline = kDeadline);
  bool ended() override;

  // The terminal's settings now, and the file status flags of the game's side of it.
  termios modes() const;
  int flags() const;
  // The same as they were before the game started: what it must give back. Read after the start
  // they may already be the game's own.
  const termios& modesBefore() const { return modesBefore_; }
  int flagsBefore() const { return flagsBefore_; }

 private:
  pid_t leader_ = -1;  // the stand-in for a shell that started the game
  int report_ = -1;    // where it reports the game's pid and wait status
  int errors_ = -1;
  std::filesystem::path directory_;
  bool ownsDirectory_ = false;
  bool ended_ = false;
  termios modesBefore_ = {};
  int flagsBefore_ = -1;
  bool reading_ = true;
  int status_ = -1;
  std::string errorText_;
};

}  // namespace quelmora::terminal_testing
