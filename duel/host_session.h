// The host's side of the network: the listener, the one friend who plays, and the strangers whose
// hellos are still being answered. Each wake it accepts, reads, answers and closes what it must,
// and says what happened for the screen and the game; it never blocks. The friend who drops may
// join again with the same code, and is then sent the whole screen.
//
// Strangers never keep the friend out. An address holds at most kMostStrangersPerAddress
// connections that have not said their hello, and a newcomer past that closes the address's
// oldest. When every place is taken a newcomer is still read, and a stranger goes: one already
// answered, else the oldest of an address that has wasted a place before, else the oldest. An
// address whose connection ends without a hello (closed for room, silent, not the protocol) is
// held back a while (kQuietRules): its connections are closed as they come, so that a crowd cannot
// churn through the places. A friend's connection says its hello at once, and the address the
// friend joined from is never held back.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "address_holds.h"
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
    kKey,         // the friend pressed `key`, answering turn `turn`
    kFriendGone,  // the friend's connection has ended: `line` says how
    kRefused,     // someone was refused: `line` says who and why
    kTurnedAway,  // a stranger's connection ended without a word: strangersTurnedAway() counts it
  };
  Kind kind;
  termconsole::KeyCodes key = {{0, 0}, 0};
  std::string address;
  std::string line;
  std::uint16_t turn = 0;
};

class HostSession {
 public:
  using Clock = std::chrono::steady_clock;
  // Strangers answered at once: a newcomer past them closes the oldest.
  static constexpr std::size_t kMostStrangers = 16;
  // Connections of one address without a hello: a newcomer past them closes the address's oldest.
  static constexpr std::size_t kMostStrangersPerAddress = 2;
  // How long an address that wasted a place is held back: as long as a hello may take, doubling
  // with each further one, up to a minute.
  static constexpr network::AddressHolds::Rules kQuietRules = {
      0, std::chrono::seconds(10), std::chrono::seconds(60), std::chrono::minutes(15)};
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
  // Connections that ended without joining: refused, cut off, or closed to make room.
  std::size_t strangersTurnedAway() const { return turnedAway_; }
  const std::string& friendAddress() const;
  int friendSide() const { return friendSide_; }

  // To the friend, when there is one; each sends at once what the socket takes. The console's
  // model goes as the network's screen (wire_conversion.h).
  void sendScreen(const termconsole::ScreenModel& model);
  void sendNotice(const network::Notice& notice);
  void sendTurn(const network::Turn& turn);
  void sendSave(const network::SaveValues& save);
  // The last words to the friend, waiting for them to go no longer than the protocol lets a
  // closing connection linger.
  void sayGoodbye(const network::Goodbye& goodbye);

 private:
  struct Connection {
    network::SocketFd socket;
    std::unique_ptr<network::HostConnection> talk;
    network::AddressKey key;
    std::string address;
    bool saidHello = false;
  };
  // Reads, answers, ticks and sends for `connection`; false once it must be closed.
  bool pump(Connection& connection, Clock::time_point now, std::vector<SessionEvent>& events,
            bool& joined);
  void accept(Clock::time_point now, std::vector<SessionEvent>& events);
  // The stranger a newcomer from `key` takes the place of, or strangers_.end() when there is room.
  std::vector<std::unique_ptr<Connection>>::iterator placeFor(const network::AddressKey& key,
                                                              Clock::time_point now);
  // Closes a stranger that leaves without joining and counts it; when it held a place without a
  // hello, its address is held back.
  void turnAway(Connection& stranger, bool wastedPlace, Clock::time_point now,
                std::vector<SessionEvent>& events);
  void flush(Connection& connection);

  network::Listener listener_;
  network::JoinCode code_;
  network::AttemptLimiter limiter_;
  network::AddressHolds quiet_{kQuietRules};
  int friendSide_;
  std::unique_ptr<Connection> friend_;
  std::vector<std::unique_ptr<Connection>> strangers_;  // oldest first
  std::size_t turnedAway_ = 0;
  // The last model sent, as the network carries it: made once, reused for each screen.
  std::unique_ptr<network::Screen> wireScreen_ = std::make_unique<network::Screen>();
};

}  // namespace quelmora::duel
