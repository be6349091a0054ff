// Drives a program in a real terminal: a detached tmux session on a socket of its own, with a
// given size, environment and working directory. Tests type keys into it, read the pane back as a
// grid of cells with their colours, read the pane's state (cursor shown, title, whether the
// program has ended) and wait for conditions by polling. The session is killed when the object
// goes, whatever happened.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "pane_capture.h"
#include "tmux_control.h"

namespace quelmora::terminal_testing {

// The game binary under test.
std::string quelmoraBinary();

// Why no session can start on this machine (tmux is missing), or "" when one can. A case skips
// with it rather than wait for a pane that never comes.
std::string tmuxUnavailable();

struct SessionOptions {
  int columns = 80;
  int rows = 30;
  // Variables set for the program (TERM, LANG, LC_ALL...) and variables removed from its
  // environment. Locale variables not named here are removed, so that the machine's own settings
  // do not leak into a case.
  std::vector<std::pair<std::string, std::string>> environment;
  std::vector<std::string> unset;
  // Empty: a fresh directory, removed at the end.
  std::filesystem::path workingDirectory;
  // Started directly in the pane; kept there after it ends so that its exit can be read. tmux
  // may drop what a program writes just before it ends, so a case that checks the terminal after
  // the program (cursor, colours) starts it from `shell` instead.
  std::string command;
  // When set, `command` is instead typed into this interactive shell once it shows its prompt,
  // so that a case can check the shell's state after the program.
  std::string shell;
  // Variables for the tmux server alone, removed again for the pane's programs: LOCPATH with a
  // locale of other character widths makes tmux count columns as another terminal does.
  std::vector<std::pair<std::string, std::string>> serverEnvironment;
  // The widths the server then gives characters, for reading captures; nullptr for UTF-8's.
  CharacterWidth characterWidth = nullptr;
};

struct PaneState {
  bool cursorVisible = false;
  std::string title;
  bool dead = false;    // the pane's program has ended
  int deadStatus = -1;  // its exit status once it has, when it exited
  int pid = 0;          // the pane's program (or shell)
};

class TmuxSession {
 public:
  static constexpr std::chrono::milliseconds kDefaultDeadline{10000};
  static constexpr std::chrono::milliseconds kPollInterval{5};
  static constexpr char kShellPrompt[] = "$ ";

  explicit TmuxSession(SessionOptions options);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Key names as tmux knows them: "Up", "Enter", "C-z", "1"...
  void sendKeys(std::initializer_list<std::string> names);
  void sendKeys(const std::vector<std::string>& names);
  // Literal text, each character one key press.
  void type(const std::string& text);
  // Literal text and Enter.
  void typeLine(const std::string& text);
  void resize(int columns, int rows);

  PaneGrid capture() const;
  PaneState state() const;

  // Polls `condition` every kPollInterval until it holds or `deadline` passes; returns whether it
  // held.
  bool waitFor(const std::function<bool()>& condition,
               std::chrono::milliseconds deadline = kDefaultDeadline) const;
  // Waits until `text` shows anywhere on the pane.
  bool waitForText(const std::string& text,
                   std::chrono::milliseconds deadline = kDefaultDeadline) const;

  // The pids of the running children of `pid`, with their command names.
  static std::vector<std::pair<int, std::string>> childrenOf(int pid);
  // Waits for a child of the pane's shell named `name`; returns its pid, or 0.
  int waitForChild(const std::string& name,
                   std::chrono::milliseconds deadline = kDefaultDeadline) const;

  const std::filesystem::path& workingDirectory() const { return workingDirectory_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }

  // Runs a tmux command on this session's server and returns what it printed.
  std::string tmux(std::vector<std::string> arguments) const;

 private:
  // The command line of a tmux client of this session's server.
  std::vector<std::string> client() const;
  // Kills the server and removes its socket and the working directory it made.
  void shutDown();

  std::string socketName_;
  std::string socketPath_;
  std::vector<std::string> serverEnvironment_;  // NAME=value, given to every tmux client
  // Most commands go through it; the first ones, and those that end the session, through a tmux
  // process of their own.
  mutable TmuxControl control_;
  CharacterWidth characterWidth_ = nullptr;
  std::filesystem::path workingDirectory_;
  bool ownsDirectory_ = false;
  int columns_;
  int rows_;
};

}  // namespace quelmora::terminal_testing
