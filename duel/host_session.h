// The host's side of the network: the listener, the one friend who plays, and the strangers whose
// hellos are still being answered. Each wake it accepts, reads, answers and closes what it must,
// and says what happened for the screen and the game; it never blocks. The friend who drops may
// join again with the same code, and is then sent the whole screen.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "attempt_limiter.h"
#include "console_backend.h"
#include "host_connection.h"
#include "join_code.h"
#include "listener.h"
#include "messages.h"
#include "screen.h"
#include "screen_model.h"
#include "socket_fd.h"

namespace quelmora::duel {

struct SessionEvent {
  enum class Kind {
    kJoined,      // the friend is in: `address`
    kKey,         // the friend pressed `key`
    kFriendGone,  // the friend's connection has ended: `line` says how
    kRefused,     // someone was refused: `line` says who and why
  };
  Kind kind;
  termconsole::KeyCodes key = {{0, 0}, 0};
  std::string address;
  std::string line;
};

class HostSession {
 public:
  using Clock = std::chrono::steady_clock;
  // Strangers answered at once; more are closed as they come.
  static constexpr std::size_t kMostStrangers = 8;
  // The descriptors a wait may need: the listener, the friend and the strangers.
  static constexpr std::size_t kMostDescriptors = kMostStrangers + 2;

  HostSession(network::Listener listener, const std::string& code, int friendSide);
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;
  ~HostSession();

  // Fills `fds` (room for kMostDescriptors) with what to wait for; returns how many.
  std::size_t waitFor(pollfd* fds);
  // The next moment serve() must run even if nothing comes.
  Clock::time_point nextDeadline() const;
  // Accepts, reads and answers, sends what waits, checks the time limits; appends what happened.
  void serve(Clock::time_point now, std::vector<SessionEvent>& events);

  bool friendHere() const { return friend_ != nullptr; }
  const std::string& friendAddress() const;
  int friendSide() const { return friendSide_; }

  // To the friend, when there is one; each sends at once what the socket takes. The console's
  // model goes as the network's screen (wire_conversion.h).
  void sendScreen(const termconsole::ScreenModel& model);
  void sendNotice(const network::Notice& notice);
  void sendSave(const network::SaveValues& save);
  // The last words to the friend, waiting for them to go no longer than the protocol lets a
  // closing connection linger.
  void sayGoodbye(const network::Goodbye& goodbye);

 private:
  struct Connection {
    network::SocketFd socket;
    std::unique_ptr<network::HostConnection> talk;
    std::string address;
  };
  // Reads, answers, ticks and sends for `connection`; false once it must be closed.
  bool pump(Connection& connection, Clock::time_point now, std::vector<SessionEvent>& events,
            bool& joined);
  void accept(Clock::time_point now);
  void flush(Connection& connection);

  network::Listener listener_;
  network::JoinCode code_;
  network::AttemptLimiter limiter_;
  int friendSide_;
  std::unique_ptr<Connection> friend_;
  std::vector<std::unique_ptr<Connection>> strangers_;
  // The last model sent, as the network carries it: made once, reused for each screen.
  std::unique_ptr<network::Screen> wireScreen_ = std::make_unique<network::Screen>();
};

}  // namespace quelmora::duel
