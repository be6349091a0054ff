// What the terminal sends, as the key loop takes it: key presses parsed from the bytes read on
// standard input, cursor position reports, the news that a signal came, and the end of input.
// It waits for bytes and signals together and never spins, whether or not standard input is in
// non-blocking mode; a sequence begun waits for its rest only until the parser's pause. It is also
// where the answers to the front end's requests to the terminal are read, up to a deadline; keys
// read meanwhile are kept for the key loop, and the answers about modes are kept for the front end
// to look up whenever they came.
#pragma once

#include <poll.h>
#include <time.h>

#include <cstddef>

#include "console_backend.h"
#include "key_parser.h"
#include "terminal_replies.h"

namespace termconsole {

// How the key input waits for the terminal: for bytes and, at the same time, for the signals the
// program acts on. The terminal room implements it with its signal record; the key input itself
// knows no signals.
class InputWait {
 public:
  virtual ~InputWait() = default;
  // The most descriptors one wait is given: standard input and 15 others.
  static constexpr std::size_t kMostDescriptors = 16;

  // Whether a signal has been recorded that must be acted on before any further key.
  virtual bool signalPending() const = 0;
  // Waits like poll(2) for the `count` descriptors of `fds` (at most kMostDescriptors), at most
  // `timeout` (nullptr: without limit); -1 with errno EINTR when a signal is recorded or arrives
  // meanwhile.
  virtual int wait(pollfd* fds, nfds_t count, const timespec* timeout) = 0;
};

class TerminalInput final : public TerminalReplies {
 public:
  explicit TerminalInput(InputWait& wait) : wait_(wait) {}

  struct Event {
    enum class Kind {
      Key,           // `key` holds its codes
      CursorReport,  // an answer to ESC [ 6 n, at `row` and `column` (from 1); no key
      Signal,        // a signal has been recorded: the owner of the InputWait acts on it
      Gone,          // the terminal has hung up: no key will ever come
      TimedOut,      // the deadline of a wait passed (never from next())
      Woken,         // one of the other descriptors given to nextOrWake is ready
    };
    Kind kind;
    KeyCodes key;
    int row;
    int column;
  };

  // The next event. A recorded signal comes first, before keys already read.
  Event next();
  // The same, or TimedOut when nothing comes before `deadline`.
  Event nextBefore(Clock::time_point deadline);
  // The same, or Woken when one of the `count` descriptors of `others` is ready first (their
  // revents say which). Keys already read come first.
  Event nextOrWake(Clock::time_point deadline, pollfd* others, std::size_t count);

  // Keys that come before the report are kept for next(), in order.
  bool nextCursorReport(Clock::time_point deadline, CursorReport& report) override;

  // What the terminal last answered about private mode `mode`, if it has.
  ModeSetting reportedMode(int mode) const;

 private:
  static constexpr std::size_t kReadSize = 256;
  // Keys typed while the terminal is answering; more than this many are lost.
  static constexpr std::size_t kHeldCapacity = 64;
  // Standard input and the most other descriptors a wait takes.
  static constexpr std::size_t kMostWaited = InputWait::kMostDescriptors;

  // The next event, waiting no longer than `deadline` when it is not nullptr.
  Event read(const Clock::time_point* deadline);
  enum class Waited { Again, TimedOut, Gone, Woken };
  // Waits for bytes (or the parser's pause, a signal or `deadline`) and reads what came: Again
  // when there is something to look at (bytes, the pause over, a signal), TimedOut when `deadline`
  // passed, Gone when the terminal has gone, Woken when one of others_ is ready. A deadline already
  // past still reads what has come.
  Waited waitAndRead(const Clock::time_point* deadline);

  InputWait& wait_;
  // The other descriptors of the wait under way (nextOrWake), none otherwise.
  pollfd* others_ = nullptr;
  std::size_t otherCount_ = 0;
  KeyParser parser_;
  unsigned char bytes_[kReadSize] = {};
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  KeyParser::Clock::time_point readAt_{};
  KeyCodes held_[kHeldCapacity] = {};
  std::size_t heldStart_ = 0;
  std::size_t heldCount_ = 0;

  struct ModeReport {
    int mode;
    ModeSetting setting;
  };
  // The modes the front end asks about; answers about more are dropped.
  static constexpr std::size_t kModeReportCapacity = 4;
  void keep(const ModeReport& report);
  ModeReport modeReports_[kModeReportCapacity] = {};
  std::size_t modeReportCount_ = 0;
};

}  // namespace termconsole
