// Bytes from standard input to key presses, waiting for bytes and signals together.
#include "terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "terminal_signals.h"

namespace termconsole {

TerminalInput::Event TerminalInput::next() {
  while (true) {
    if (terminal_signals::anyPending()) return {Event::Kind::Signal, {{0, 0}, 0}, 0, 0};
    KeyParser::Event parsed{};
    if (parser_.take(parsed)) {
      if (parsed.kind == KeyParser::Event::Kind::CursorReport) {
        return {Event::Kind::CursorReport, {{0, 0}, 0}, parsed.row, parsed.column};
      }
      return {Event::Kind::Key, parsed.key, 0, 0};
    }
    // One byte at a time, so that the parser never holds more than the events of one byte.
    if (next_ < end_) {
      parser_.add(bytes_[next_++], readAt_);
      continue;
    }
    if (!waitAndRead()) return {Event::Kind::Gone, {{0, 0}, 0}, 0, 0};
  }
}

bool TerminalInput::waitAndRead() {
  timespec rest = {};
  const timespec* limit = nullptr;
  if (parser_.waiting()) {
    const auto left = parser_.deadline() - KeyParser::Clock::now();
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    if (nanoseconds > 0) {
      rest.tv_sec = static_cast<time_t>(nanoseconds / 1000000000);
      rest.tv_nsec = static_cast<long>(nanoseconds % 1000000000);
    }
    limit = &rest;
  }
  pollfd input = {STDIN_FILENO, POLLIN, 0};
  const int ready = terminal_signals::waitFor(input, limit);
  if (ready < 0) return errno == EINTR;  // a signal: the next look at the record takes it
  if (ready == 0) {
    // Quiet until the pause was over (the time is read again: a pause is measured by the clock,
    // never by a wait that may have returned early).
    parser_.quietUntil(KeyParser::Clock::now());
    return true;
  }
  if ((input.revents & POLLIN) == 0) return false;  // hung up, or no terminal any more
  const ssize_t count = ::read(STDIN_FILENO, bytes_, sizeof bytes_);
  if (count > 0) {
    next_ = 0;
    end_ = static_cast<std::size_t>(count);
    readAt_ = KeyParser::Clock::now();
    return true;
  }
  // 0 is the end of input (the terminal hung up); EIO says the same on a terminal left behind.
  return count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK);
}

}  // namespace termconsole
