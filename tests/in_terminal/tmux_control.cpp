// Commands through a tmux control-mode client.
#include "tmux_control.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace quelmora::terminal_testing {
namespace {

// A client silent this long is looked at: when it or the server has worked meanwhile (processor
// time spent, or waiting for a processor), the machine is slow and the wait goes on, up to
// kLongestSilence; when neither has, it hangs.
constexpr int kAnswerTimeoutMilliseconds = 10000;
constexpr std::chrono::seconds kLongestSilence{60};
constexpr std::chrono::milliseconds kDetachPatience{1000};
// What a lost client's report keeps: its last lines and the end of its standard error.
constexpr std::size_t kLinesKept = 6;
constexpr std::size_t kErrorBytesKept = 2000;

// One argument for tmux's command parser: in double quotes, with quotes, backslashes and dollars
// escaped and every byte that is not printable ASCII written as an octal escape.
std::string quotedArgument(const std::string& argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\' || c == '$') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte >= 0x7f) {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", byte);
      quoted += octal;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The guard and flags of a %begin, %end or %error line ("%end 1797398597 266 1" gives
// "1797398597 266 1"), and whether the command came from this client (flags 1).
std::string blockId(const std::string& line) {
  return line.substr(line.find(' ') + 1);
}
bool fromThisClient(const std::string& line) {
  return line.size() >= 2 && line.compare(line.size() - 2, 2, " 1") == 0;
}

// The state letter and the kernel function a process sleeps in ("S in poll_schedule_timeout"), for
// a client that has gone silent: whether it waits for the server, runs, or is stopped.
std::string processState(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return "gone";
  const std::size_t close = line.rfind(')');
  std::string state = close == std::string::npos ? "?" : line.substr(close + 2, 1);
  std::ifstream wchan("/proc/" + std::to_string(pid) + "/wchan");
  std::string sleepsIn;
  if (std::getline(wchan, sleepsIn) && !sleepsIn.empty() && sleepsIn != "0") {
    state += " in " + sleepsIn;
  }
  return state;
}

// The processor time `pid` has spent (user and system, in clock ticks), and whether it is running
// or waiting for a processor; -1 when the system does not tell.
struct Work {
  long long ticks = -1;
  bool runnable = false;
};
Work workOf(int pid) {
  Work work;
  if (pid <= 0) return work;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return work;
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return work;
  // After the command's name: the state (field 3), then fields 4 to 13, utime and stime (14, 15).
  std::istringstream fields(line.substr(close + 2));
  std::string state;
  fields >> state;
  std::string skipped;
  for (int field = 4; field <= 13; ++field) fields >> skipped;
  long long user = 0;
  long long system = 0;
  if (!(fields >> user >> system)) return work;
  work.ticks = user + system;
  work.runnable = state == "R";
  return work;
}

}  // namespace

void TmuxControl::start(const std::vector<std::string>& client, const std::string& session,
                        const std::vector<std::string>& unset) {
  client_ = client;
  session_ = session;
  unset_ = unset;
  attach();
}

void TmuxControl::attach() {
  std::vector<std::string> command = client_;
  command.insert(command.end(), {"-C", "attach-session", "-t", session_});
  child_ = startChild(command, unset_);
  lastCommand_ = "attach-session";
  // Commands sent before the attach has been made would find no client; its answer comes first.
  while (true) {
    const std::string reply = nextLine();
    if (startsWith(reply, "%error ")) throw std::runtime_error("tmux cannot attach to " + session_);
    if (startsWith(reply, "%end ")) break;
  }
  // Pane output would come as notifications; nothing here reads it.
  run({"refresh-client", "-f", "no-output"});
  // The server, whose work tells a slow machine from a hang (nextLine).
  try {
    serverPid_ = std::stoi(run({"display-message", "-p", "#{pid}"}));
  } catch (const std::logic_error&) {  // no number: an older tmux
    serverPid_ = 0;
  }
}

bool TmuxControl::working() {
  const Work client = workOf(child_.pid);
  const Work server = workOf(serverPid_);
  const long long ticks = client.ticks + server.ticks;
  const bool worked = ticks != ticksSeen_ || client.runnable || server.runnable;
  ticksSeen_ = ticks;
  return worked && client.ticks >= 0;
}

std::string TmuxControl::run(const std::vector<std::string>& arguments) {
  if (!running()) throw std::runtime_error("no tmux control client");
  std::string line;
  int commands = 1;
  for (const std::string& argument : arguments) {
    if (argument == ";") {
      line += " ;";
      ++commands;
    } else {
      line += ' ' + quotedArgument(argument);
    }
  }
  return runLine(line, commands, arguments.front());
}

std::string TmuxControl::runLine(const std::string& line, int commands, const std::string& name) {
  lastCommand_ = line;
  send(line + "\n");

  // Each command answers with a block of its own; notifications and blocks of commands this
  // client did not send (its own attach) come between them.
  std::string output;
  std::string errors;
  std::string open;  // the id of the block being read, or empty
  std::string block;
  while (commands > 0) {
    const std::string reply = nextLine();
    if (open.empty()) {
      if (startsWith(reply, "%begin ")) {
        open = blockId(reply);
        block.clear();
      }
      continue;
    }
    const bool ends = startsWith(reply, "%end ") || startsWith(reply, "%error ");
    if (!ends || blockId(reply) != open) {
      block += reply + "\n";
      continue;
    }
    if (fromThisClient(reply)) {
      --commands;
      (startsWith(reply, "%error ") ? errors : output) += block;
    }
    open.clear();
  }
  if (!errors.empty()) throw std::runtime_error("tmux " + name + " failed: " + errors);
  return output;
}

void TmuxControl::stop() {
  if (!running()) return;
  close(child_.input);  // a control client detaches at the end of its input
  close(child_.output);
  // One that does not is ended.
  const auto deadline = std::chrono::steady_clock::now() + kDetachPatience;
  while (ending() == "still running") {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(child_.pid, SIGKILL);
      waitpid(child_.pid, nullptr, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  close(child_.errors);
  child_ = {};
  pending_.clear();
  lastLines_.clear();
  errors_.clear();
  ending_.clear();
}

void TmuxControl::send(const std::string& line) {
  // A client that has gone must not end the test process with SIGPIPE.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  sigset_t before;
  pthread_sigmask(SIG_BLOCK, &pipe, &before);
  std::size_t sent = 0;
  while (sent < line.size()) {
    const ssize_t written = write(child_.input, line.data() + sent, line.size() - sent);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    sent += static_cast<std::size_t>(written);
  }
  sigset_t waiting;
  int taken = 0;
  if (sent < line.size() && sigpending(&waiting) == 0 && sigismember(&waiting, SIGPIPE) == 1) {
    sigwait(&pipe, &taken);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (sent < line.size()) throw lost("the tmux control client has gone: its input is closed");
}

std::string TmuxControl::nextLine() {
  const auto asked = std::chrono::steady_clock::now();
  auto deadline = asked + std::chrono::milliseconds(kAnswerTimeoutMilliseconds);
  working();  // what the client and server have spent so far
  while (true) {
    const std::size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      lastLines_.push_back(line);
      if (lastLines_.size() > kLinesKept) lastLines_.pop_front();
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      const auto silent = std::chrono::steady_clock::now() - asked;
      if (silent < kLongestSilence && working()) {
        deadline += std::chrono::milliseconds(kAnswerTimeoutMilliseconds);
        continue;
      }
      throw lost("the tmux control client does not answer: nothing for " +
                 std::to_string(std::chrono::duration_cast<std::chrono::seconds>(silent).count()) +
                 " s, the client " + processState(child_.pid) + ", the server (pid " +
                 std::to_string(serverPid_) + ") " + processState(serverPid_) +
                 (silent < kLongestSilence ? ", neither working" : ", working all along"));
    }
    pollfd readable[2] = {{child_.output, POLLIN, 0}, {child_.errors, POLLIN, 0}};
    const int ready = poll(readable, 2, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0)
      throw lost(std::string("cannot wait for the tmux control client: ") + std::strerror(errno));
    if (readable[1].revents != 0) takeErrors();
    if (readable[0].revents == 0) continue;
    char bytes[65536];
    const ssize_t count = read(child_.output, bytes, sizeof bytes);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      throw lost(std::string("reading the tmux control client failed: ") + std::strerror(errno));
    }
    if (count == 0) {
      // Its output ends when it ends: give it a moment to, so that its status can be told.
      for (int i = 0; i < 100 && ending() == "still running"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      throw lost("the tmux control client's output ended");
    }
    pending_.append(bytes, static_cast<std::size_t>(count));
  }
}

const std::string& TmuxControl::ending() {
  if (ending_.empty() || ending_ == "still running") ending_ = childEnding(child_.pid);
  return ending_;
}

void TmuxControl::takeErrors() {
  char bytes[4096];
  ssize_t count = 0;
  while ((count = read(child_.errors, bytes, sizeof bytes)) > 0) {
    errors_.append(bytes, static_cast<std::size_t>(count));
  }
  if (errors_.size() > kErrorBytesKept) errors_.erase(0, errors_.size() - kErrorBytesKept);
}

TmuxControl::Lost TmuxControl::lost(const std::string& what) {
  takeErrors();
  std::string report = what + "; the client (pid " + std::to_string(child_.pid) + ") " + ending() +
                       "; its standard error: ";
  report += errors_.empty() ? "nothing" : "\"" + errors_ + "\"";
  report += "; the last command: " + lastCommand_ + "; the last lines read:";
  if (lastLines_.empty()) report += " none";
  for (const std::string& line : lastLines_) report += "\n  " + line;
  if (!pending_.empty()) report += "\n  (unfinished) " + pending_;
  return Lost(report);
}

}  // namespace quelmora::terminal_testing
