// Bytes from standard input to key presses, waiting for bytes and signals together.
#include "terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace termconsole {
namespace {

// The key of an event that carries none.
constexpr KeyCodes kNoKey = {{0, 0}, 0};

}  // namespace

TerminalInput::Event TerminalInput::next() {
  if (heldCount_ > 0 && !wait_.signalPending()) {
    const KeyCodes key = held_[heldStart_];
    heldStart_ = (heldStart_ + 1) % kHeldCapacity;
    --heldCount_;
    return {Event::Kind::Key, key, 0, 0};
  }
  return read(nullptr);
}

TerminalInput::Event TerminalInput::nextBefore(Clock::time_point deadline) {
  if (heldCount_ > 0 && !wait_.signalPending()) return next();
  return read(&deadline);
}

TerminalInput::Event TerminalInput::nextOrWake(Clock::time_point deadline, pollfd* others,
                                               std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) others[i].revents = 0;
  if (heldCount_ > 0 && !wait_.signalPending()) return next();
  others_ = others;
  otherCount_ = std::min(count, kMostWaited - 1);
  const Event event = read(&deadline);
  others_ = nullptr;
  otherCount_ = 0;
  return event;
}

bool TerminalInput::nextCursorReport(Clock::time_point deadline, CursorReport& report) {
  while (true) {
    const Event event = read(&deadline);
    if (event.kind == Event::Kind::CursorReport) {
      report = {event.row, event.column};
      return true;
    }
    if (event.kind != Event::Kind::Key) return false;  // a signal, the end, or the deadline
    if (heldCount_ < kHeldCapacity) held_[(heldStart_ + heldCount_++) % kHeldCapacity] = event.key;
  }
}

TerminalInput::Event TerminalInput::read(const Clock::time_point* deadline) {
  while (true) {
    if (wait_.signalPending()) return {Event::Kind::Signal, kNoKey, 0, 0};
    KeyParser::Event parsed{};
    if (parser_.take(parsed)) {
      if (parsed.kind == KeyParser::Event::Kind::CursorReport) {
        return {Event::Kind::CursorReport, kNoKey, parsed.row, parsed.column};
      }
      if (parsed.kind == KeyParser::Event::Kind::ModeReport) {
        // A setting other than those DEC defines (0 to 4) says no more than no answer.
        const bool known = parsed.setting >= 0 && parsed.setting <= 4;
        keep(
            {parsed.mode, known ? static_cast<ModeSetting>(parsed.setting) : ModeSetting::Unknown});
        continue;
      }
      return {Event::Kind::Key, parsed.key, 0, 0};
    }
    // One byte at a time, so that the parser never holds more than the events of one byte.
    if (next_ < end_) {
      parser_.add(bytes_[next_++], readAt_);
      continue;
    }
    switch (waitAndRead(deadline)) {
      case Waited::Again:
        break;
      case Waited::TimedOut:
        return {Event::Kind::TimedOut, kNoKey, 0, 0};
      case Waited::Gone:
        return {Event::Kind::Gone, kNoKey, 0, 0};
      case Waited::Woken:
        return {Event::Kind::Woken, kNoKey, 0, 0};
    }
  }
}

ModeSetting TerminalInput::reportedMode(int mode) const {
  for (std::size_t i = 0; i < modeReportCount_; ++i) {
    if (modeReports_[i].mode == mode) return modeReports_[i].setting;
  }
  return ModeSetting::Unknown;
}

void TerminalInput::keep(const ModeReport& report) {
  for (std::size_t i = 0; i < modeReportCount_; ++i) {
    if (modeReports_[i].mode == report.mode) {
      modeReports_[i] = report;
      return;
    }
  }
  if (modeReportCount_ < kModeReportCapacity) modeReports_[modeReportCount_++] = report;
}

TerminalInput::Waited TerminalInput::waitAndRead(const Clock::time_point* deadline) {
  // The wait ends at the parser's pause, when a sequence begun waits for its rest, or at the
  // caller's deadline, whichever comes first.
  const bool pause = parser_.waiting();
  // Past the deadline the wait only looks, without waiting, at whether bytes have come.
  const bool late = deadline != nullptr && Clock::now() >= *deadline;
  timespec rest = {};
  const timespec* limit = nullptr;
  if (pause || deadline != nullptr) {
    Clock::time_point until = pause ? parser_.deadline() : *deadline;
    if (pause && deadline != nullptr) until = std::min(until, *deadline);
    const auto nanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(until - Clock::now()).count();
    if (nanoseconds > 0) {
      rest.tv_sec = static_cast<time_t>(nanoseconds / 1000000000);
      rest.tv_nsec = static_cast<long>(nanoseconds % 1000000000);
    }
    limit = &rest;
  }
  pollfd waited[kMostWaited] = {};
  waited[0] = {STDIN_FILENO, POLLIN, 0};
  for (std::size_t i = 0; i < otherCount_; ++i) waited[i + 1] = others_[i];
  const int ready = wait_.wait(waited, static_cast<nfds_t>(otherCount_ + 1), limit);
  const pollfd& input = waited[0];
  bool woken = false;
  for (std::size_t i = 0; i < otherCount_ && ready > 0; ++i) {
    others_[i].revents = waited[i + 1].revents;
    woken = woken || waited[i + 1].revents != 0;
  }
  // The other descriptors first: standard input's bytes wait in the terminal for the next read.
  if (woken) return Waited::Woken;
  if (ready < 0) {
    // A signal: the next look at the record takes it.
    return errno == EINTR ? Waited::Again : Waited::Gone;
  }
  if (ready == 0) {
    // Quiet until the pause was over (the time is read again: a pause is measured by the clock,
    // never by a wait that may have returned early).
    if (pause) parser_.quietUntil(Clock::now());
    return late ? Waited::TimedOut : Waited::Again;
  }
  if ((input.revents & POLLIN) == 0) return Waited::Gone;  // hung up, or no terminal any more
  const ssize_t count = ::read(STDIN_FILENO, bytes_, sizeof bytes_);
  if (count > 0) {
    next_ = 0;
    end_ = static_cast<std::size_t>(count);
    readAt_ = Clock::now();
    return Waited::Again;
  }
  // 0 is the end of input (the terminal hung up); EIO says the same on a terminal left behind.
  const bool again = count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK);
  return again ? Waited::Again : Waited::Gone;
}

}  // namespace termconsole
