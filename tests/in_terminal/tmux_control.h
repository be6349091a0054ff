// A tmux client in control mode (tmux -C), kept running for a session: commands go to it as lines
// and their output comes back framed by %begin and %end, without starting a tmux process for each
// command. The terminal tests poll the pane every few milliseconds through it.
#pragma once

#include <string>
#include <vector>

#include "child_process.h"

namespace quelmora::terminal_testing {

class TmuxControl {
 public:
  TmuxControl() = default;
  ~TmuxControl() { stop(); }
  TmuxControl(const TmuxControl&) = delete;
  TmuxControl& operator=(const TmuxControl&) = delete;

  // Attaches to `session` with the client command line `client` (tmux and its options), whose
  // environment lacks the variables in `unset`. Throws when the client does not answer.
  void start(const std::vector<std::string>& client, const std::string& session,
             const std::vector<std::string>& unset);
  bool running() const { return child_.pid > 0; }
  // Runs one command line (`arguments` as for the tmux program, ";" between commands) and returns
  // its output. Throws when a command fails, or when the client has gone.
  std::string run(const std::vector<std::string>& arguments);
  // Detaches the client and waits for it.
  void stop();

 private:
  void send(const std::string& line);
  std::string nextLine();

  RunningChild child_;
  std::string pending_;  // read from the client, not yet taken as lines
};

}  // namespace quelmora::terminal_testing
