// The front end's keys and waits: the console's input records read as key presses, and one wait for
// a key, a deadline, the sockets a program serves and the events that end the program.
#include "windows_console_backend.h"

#include <winsock2.h>

#include <algorithm>
#include <chrono>

#include "key_codes.h"
#include "windows_console_front_end.h"

namespace termconsole::windows_console {
namespace {

// Input records taken at a time.
constexpr DWORD kRecordsAtOnce = 64;
// What WaitForMultipleObjects takes, less the console's input and the ending event.
constexpr std::size_t kMostSockets = MAXIMUM_WAIT_OBJECTS - 2;

static_assert(virtual_key::kUp == VK_UP && virtual_key::kF1 == VK_F1 &&
                  virtual_key::kF10 == VK_F10 && virtual_key::kAlt == VK_MENU &&
                  virtual_key::kEnter == VK_RETURN && virtual_key::kDelete == VK_DELETE,
              "the virtual-key codes are winuser.h's");
static_assert(kLeadingHalf == COMMON_LVB_LEADING_BYTE && kTrailingHalf == COMMON_LVB_TRAILING_BYTE,
              "the halves' marks are wincon.h's");

// Milliseconds until `deadline` for a wait, rounded up so that a wake-up is never early; 0 once
// it has passed.
DWORD millisecondsUntil(const TimedBackend::Clock::time_point* deadline) {
  if (deadline == nullptr) return INFINITE;
  const auto left = *deadline - TimedBackend::Clock::now();
  if (left <= left.zero()) return 0;
  const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  return static_cast<DWORD>(std::min<long long>(milliseconds, INFINITE - 1));
}

// The network events that stand for poll's events on a socket.
long networkEvents(short events) {
  long wanted = FD_CLOSE;
  if ((events & POLLIN) != 0) wanted |= FD_READ | FD_ACCEPT;
  if ((events & POLLOUT) != 0) wanted |= FD_WRITE | FD_CONNECT;
  return wanted;
}

// The sockets' readiness now, in their revents, as poll gives it: whether any is ready.
bool socketsReady(pollfd* sockets, std::size_t count) {
  if (count == 0) return false;
  return WSAPoll(sockets, static_cast<ULONG>(count), 0) > 0;
}

// Each socket tied to an event that its network events set, for as long as it lives; the socket
// stays non-blocking after, as the network room keeps its sockets.
class SocketEvents {
 public:
  SocketEvents(const pollfd* sockets, std::size_t count) : sockets_(sockets) {
    for (; count_ < count; ++count_) {
      events_[count_] = WSACreateEvent();
      WSAEventSelect(sockets[count_].fd, events_[count_], networkEvents(sockets[count_].events));
    }
  }
  ~SocketEvents() {
    for (std::size_t i = 0; i < count_; ++i) {
      WSAEventSelect(sockets_[i].fd, nullptr, 0);
      WSACloseEvent(events_[i]);
    }
  }
  SocketEvents(const SocketEvents&) = delete;
  SocketEvents& operator=(const SocketEvents&) = delete;

  const HANDLE* events() const { return events_; }

 private:
  const pollfd* sockets_;
  HANDLE events_[kMostSockets] = {};
  std::size_t count_ = 0;
};

bool isCtrlL(const KeyCodes& key) {
  return key.count == 1 && key.codes[0] == keycode::kCtrlL;
}

}  // namespace

KeyCodes WindowsConsoleBackend::readKey() {
  KeyCodes key{};
  nextKey(nullptr, key);  // without a deadline it returns with a key only
  return key;
}

bool WindowsConsoleBackend::readKeyBefore(Clock::time_point deadline, KeyCodes& key) {
  return nextKey(&deadline, key) == Woke::kKey;
}

WakingBackend::Woke WindowsConsoleBackend::readKeyOrWake(Clock::time_point deadline, pollfd* fds,
                                                         std::size_t count, KeyCodes& key) {
  return nextKey(&deadline, key, fds, std::min(count, kMostSockets));
}

WakingBackend::Woke WindowsConsoleBackend::nextKey(const Clock::time_point* deadline, KeyCodes& key,
                                                   pollfd* sockets, std::size_t count) {
  if (!started_) start();
  while (true) {
    const bool ready = socketsReady(sockets, count);
    while (!keys_.empty()) {
      key = keys_.front();
      keys_.pop_front();
      // As on a terminal, Ctrl-L draws the whole screen again; it is no key of the game's.
      if (!isCtrlL(key)) return Woke::kKey;
      redrawAll();
    }
    if (ready) return Woke::kDescriptor;

    const SocketEvents socketEvents(sockets, count);
    HANDLE handles[MAXIMUM_WAIT_OBJECTS] = {input_, endingEvent()};
    std::copy(socketEvents.events(), socketEvents.events() + count, handles + 2);
    const DWORD woke = WaitForMultipleObjects(static_cast<DWORD>(count + 2), handles, FALSE,
                                              millisecondsUntil(deadline));
    if (woke == WAIT_TIMEOUT) {
      socketsReady(sockets, count);
      return Woke::kTimedOut;
    }
    if (woke == WAIT_OBJECT_0 + 1) endByConsoleEvent();
    if (woke == WAIT_OBJECT_0) readInput();
    if (woke == WAIT_FAILED) inputGone();
    // A socket's event: what it says is read at the top.
  }
}

void WindowsConsoleBackend::readInput() {
  INPUT_RECORD records[kRecordsAtOnce];
  DWORD count = 0;
  if (!ReadConsoleInputW(input_, records, kRecordsAtOnce, &count)) inputGone();
  for (DWORD i = 0; i < count; ++i) {
    const INPUT_RECORD& record = records[i];
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      redrawAll();
    } else if (record.EventType == KEY_EVENT) {
      const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
      keyEvents_.take({event.bKeyDown != FALSE, event.wRepeatCount, event.wVirtualKeyCode,
                       static_cast<char16_t>(event.uChar.UnicodeChar)},
                      keys_);
    }
    // Mouse, focus and menu events are no keys.
  }
}

}  // namespace termconsole::windows_console

namespace termconsole {

std::unique_ptr<FrontEnd> makeWindowsConsoleFrontEnd() {
  return std::make_unique<windows_console::WindowsConsoleBackend>();
}

}  // namespace termconsole
