// Knowing that the program waits for a key, rather than guessing from a quiet spell, keeps what is
// collected per key exact: the bytes read count (/proc/PID/io) has caught up with what was typed,
// the terminal holds no unread input, and the program sleeps in one of the calls that wait for it.
#include "pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <stdexcept>

#include "input_wait.h"

namespace quelmora::testing {

PtyTerminal::PtyTerminal(int columns, int rows, CursorAnswers answers,
                         AlternateScroll alternateScroll)
    : cursor_(columns, rows, answers, alternateScroll) {
  winsize size = {};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
}

PtyTerminal::~PtyTerminal() {
  close(master_);
  close(slave_);
}

void PtyTerminal::type(const std::string& bytes) {
  // The terminal hands typed bytes on a little later: the count sampled now tells when the
  // program has really taken them.
  expectedReads_ = bytesRead(pid_) + static_cast<long>(bytes.size());
  if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("cannot type into the terminal");
  }
}

bool PtyTerminal::waitForKey(std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  int waiting = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (collect(2)) {
      waiting = 0;
      continue;
    }
    if (ended()) {
      while (collect(0)) {
      }
      return true;
    }
    // Twice in a row, so that a program just woken by the last key is not taken for a waiting one.
    waiting = waitsForKey() ? waiting + 1 : 0;
    if (waiting == 2) return true;
  }
  return false;
}

bool PtyTerminal::collectUntilEnded(std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!ended() && std::chrono::steady_clock::now() < end) collect(5);
  while (collect(0)) {
  }
  return ended();
}

int PtyTerminal::unreadInput() const {
  return testing::unreadInput(slave_);
}

long PtyTerminal::writeCalls() {
  return ended() ? -1 : testing::writeCalls(pid_);
}

void PtyTerminal::alsoCollect(int fd, std::string& into) {
  otherStream_ = fd;
  otherOutput_ = &into;
}

void PtyTerminal::resize(int columns, int rows) {
  winsize size = {};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  if (ioctl(master_, TIOCSWINSZ, &size) != 0) {
    throw std::runtime_error("cannot resize the terminal");
  }
}

void PtyTerminal::fillOutput() {
  // The program's side opened anew: non-blocking for this writer alone.
  const int side = open(ptsname(master_), O_WRONLY | O_NONBLOCK | O_NOCTTY);
  if (side < 0) throw std::runtime_error("cannot open the program's side of the terminal");
  const std::string filler(4096, '.');
  // The kernel moves output on towards the terminal's own buffer a little later, which makes room
  // again: filled until no room comes for a while.
  constexpr int kQuietMilliseconds = 100;
  pollfd room = {side, POLLOUT, 0};
  do {
    while (write(side, filler.data(), filler.size()) > 0) {
    }
  } while (poll(&room, 1, kQuietMilliseconds) > 0);
  close(side);
}

bool PtyTerminal::collect(int timeoutMilliseconds) {
  // Both streams at once, so that neither can fill up and hold the program (unless the terminal is
  // to stop taking output); poll passes over fd -1.
  pollfd ready[] = {{reading_ ? master_ : -1, POLLIN, 0}, {otherStream_, POLLIN, 0}};
  if (poll(ready, 2, timeoutMilliseconds) <= 0) return false;
  bool any = false;
  char bytes[4096];
  if ((ready[1].revents & POLLIN) != 0) {
    const ssize_t count = read(otherStream_, bytes, sizeof bytes);
    if (count > 0) {
      otherOutput_->append(bytes, static_cast<std::size_t>(count));
      any = true;
    }
  }
  if ((ready[0].revents & POLLIN) != 0) {
    const ssize_t count = read(master_, bytes, sizeof bytes);
    if (count > 0) {
      output_.append(bytes, static_cast<std::size_t>(count));
      lastOutputAt_ = std::chrono::steady_clock::now();
      const std::string replies = cursor_.feed(bytes, static_cast<std::size_t>(count));
      if (!replies.empty() && write(master_, replies.data(), replies.size()) < 0) {
        throw std::runtime_error("cannot answer the program's cursor position request");
      }
      any = true;
    }
  }
  return any;
}

bool PtyTerminal::waitsForKey() const {
  return bytesRead(pid_) >= expectedReads_ && unreadInput() == 0 && sleepsInAnInputWait(pid_);
}

}  // namespace quelmora::testing
