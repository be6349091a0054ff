// A tmux client in control mode (tmux -C), kept running for a session: commands go to it as lines
// and their output comes back framed by %begin and %end, without starting a tmux process for each
// command. The terminal tests poll the pane every few milliseconds through it.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "child_process.h"

namespace quelmora::terminal_testing {

class TmuxControl {
 public:
  // The client was lost: silent while neither it nor the server worked (or for a minute however
  // busy), ended, or unreadable. The message says which, with how it ended, what it wrote on
  // standard error, the last command and the last lines read.
  class Lost : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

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
  // its output. Throws when a command fails, or Lost when the client has gone.
  std::string run(const std::vector<std::string>& arguments);
  // Detaches the client and waits for it.
  void stop();

 private:
  void attach();
  std::string runLine(const std::string& line, int commands, const std::string& name);
  void send(const std::string& line);
  // The next line the client writes. A silence of ten seconds ends the wait only when neither
  // the client nor the server has worked meanwhile (working): on a loaded machine they wait for a
  // processor, and a hang is told from that by their processor time standing still.
  std::string nextLine();
  // Whether the client or the server has spent processor time since the last look, or waits for
  // a processor now.
  bool working();
  // Takes what the client has written on standard error so far, keeping the end of it.
  void takeErrors();
  // How the client ended, or "still running"; reaped once, remembered after.
  const std::string& ending();
  // The Lost for `what`, with all that is known of the client.
  Lost lost(const std::string& what);

  std::vector<std::string> client_;
  std::string session_;
  std::vector<std::string> unset_;
  RunningChild child_;
  std::string pending_;  // read from the client, not yet taken as lines
  std::string lastCommand_;
  std::deque<std::string> lastLines_;
  std::string errors_;
  std::string ending_;
  int serverPid_ = 0;
  long long ticksSeen_ = -1;
};

}  // namespace quelmora::terminal_testing
