// What the console needs from whatever shows it and feeds it keys: a real terminal in play, a
// script in tests.
#pragma once

#ifdef _WIN32
#include <winsock2.h>  // pollfd and its events, for sockets
#else
#include <poll.h>
#endif

#include <chrono>
#include <cstddef>

#include "screen_model.h"

namespace termconsole {

// The codes of one key press, in the order _getch returns them (two for the arrow keys).
struct KeyCodes {
  static constexpr int kMax = 2;
  int codes[kMax];
  int count;
};

class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;

  // Brings what the user sees up to date with the model. Called before every key read and before
  // the program ends.
  virtual void present(const ScreenModel& model) = 0;

  // Blocks until the next key press and returns its codes (count at least 1). A back end whose
  // input has ended does not return.
  virtual KeyCodes readKey() = 0;
};

// A back end that can also wait for a key no longer than a deadline, on a clock of its own: a
// terminal's is the steady clock, a script's the time its keys have reached. What stands between
// the console and such a back end (a computer at the keys) waits by it, and so takes its time from
// it.
class TimedBackend : public ConsoleBackend {
 public:
  using Clock = std::chrono::steady_clock;

  virtual Clock::time_point now() const = 0;
  // The next key press if one comes before `deadline`: true with its codes in `key`; false when
  // the deadline passes first. A deadline already past still takes a key that has come.
  virtual bool readKeyBefore(Clock::time_point deadline, KeyCodes& key) = 0;
};

// A timed back end that also wakes when other descriptors (a program's sockets) are ready, so that
// a program serving both a person and a network waits in one place and never spins.
class WakingBackend : public TimedBackend {
 public:
  enum class Woke {
    kKey,         // `key` holds the next key press
    kDescriptor,  // one of `fds` is ready: their revents say which
    kTimedOut,    // `deadline` passed first
  };
  // Waits for the next key press, or for one of the `count` descriptors of `fds` (as poll(2) takes
  // them), no longer than `deadline`. Keys already read come first; every revents is set on
  // return. A deadline already past still takes what has come.
  virtual Woke readKeyOrWake(Clock::time_point deadline, pollfd* fds, std::size_t count,
                             KeyCodes& key) = 0;
};

}  // namespace termconsole
