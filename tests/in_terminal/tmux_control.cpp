// Commands through a tmux control-mode client.
#include "tmux_control.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace quelmora::terminal_testing {
namespace {

constexpr int kAnswerTimeoutMilliseconds = 10000;
constexpr std::chrono::milliseconds kDetachPatience{1000};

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

}  // namespace

void TmuxControl::start(const std::vector<std::string>& client, const std::string& session,
                        const std::vector<std::string>& unset) {
  std::vector<std::string> command = client;
  command.insert(command.end(), {"-C", "attach-session", "-t", session});
  child_ = startChild(command, unset);
  // Commands sent before the attach has been made would find no client; its answer comes first.
  while (true) {
    const std::string reply = nextLine();
    if (startsWith(reply, "%error ")) throw std::runtime_error("tmux cannot attach to " + session);
    if (startsWith(reply, "%end ")) break;
  }
  // Pane output would come as notifications; nothing here reads it.
  run({"refresh-client", "-f", "no-output"});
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
  if (!errors.empty()) {
    throw std::runtime_error("tmux " + arguments.front() + " failed: " + errors);
  }
  return output;
}

void TmuxControl::stop() {
  if (!running()) return;
  close(child_.input);  // a control client detaches at the end of its input
  close(child_.output);
  // One that does not is ended.
  const auto deadline = std::chrono::steady_clock::now() + kDetachPatience;
  while (waitpid(child_.pid, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(child_.pid, SIGKILL);
      waitpid(child_.pid, nullptr, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  child_ = {};
  pending_.clear();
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
  if (sent < line.size()) throw std::runtime_error("the tmux control client has gone");
}

std::string TmuxControl::nextLine() {
  while (true) {
    const std::size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    pollfd readable = {child_.output, POLLIN, 0};
    const int ready = poll(&readable, 1, kAnswerTimeoutMilliseconds);
    if (ready < 0 && errno == EINTR) continue;
    char bytes[65536];
    const ssize_t count = ready > 0 ? read(child_.output, bytes, sizeof bytes) : -1;
    if (count <= 0) throw std::runtime_error("the tmux control client does not answer");
    pending_.append(bytes, static_cast<std::size_t>(count));
  }
}

}  // namespace quelmora::terminal_testing
