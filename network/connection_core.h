// What the host's and the joiner's connections do alike around their link (connection_link.h):
// reading up to the next message, keep-alive while playing, the deadlines, the other side gone,
// dropping, and the goodbye that ends it. Each side derives from it and says only what its
// messages mean, in events of its own: `Event` has a `kind` whose Kind has None and Dropped, and
// a `drop` reason. Fed bytes and time; no system calls.
#pragma once

#include <cstddef>
#include <cstdint>

#include "connection_link.h"
#include "messages.h"

namespace quelmora::network {

template <typename Event>
class ConnectionCore {
 public:
  using Clock = ConnectionLink::Clock;

  struct Step {
    std::size_t consumed = 0;
    Event event;
  };

  // The deadlines at `now`: a dropped connection, or nothing (and a ping queued when due).
  Event tick(Clock::time_point now) {
    DropReason reason = DropReason::Silence;
    if (link_.overdue(now, reason)) return dropped(reason);
    return {};
  }

  // The other end closed, or the socket failed: Dropped, unless the connection was ending anyway.
  Event peerClosed() {
    const ConnectionLink::Phase phase = link_.phase();
    if (phase == ConnectionLink::Phase::Closing || phase == ConnectionLink::Phase::Closed) {
      link_.close();
      return {};
    }
    return dropped(DropReason::PeerClosed);
  }

  // The last message, once playing: the connection closes once it has gone. False before, or when
  // the other side has stopped reading.
  bool sendGoodbye(const Goodbye& goodbye, Clock::time_point now) {
    if (!playing() || !link_.send(goodbye, now)) return false;
    link_.closeAfterSending(now);
    return true;
  }

  // The handshake is over and neither side has ended the game.
  bool playing() const { return link_.phase() == ConnectionLink::Phase::Open; }
  ConnectionLink::Phase phase() const { return link_.phase(); }
  bool shouldClose(Clock::time_point now) const { return link_.shouldClose(now); }
  Clock::time_point nextDeadline() const { return link_.nextDeadline(); }
  OutgoingQueue& outgoing() { return link_.outgoing(); }
  const OutgoingQueue& outgoing() const { return link_.outgoing(); }
  std::size_t bufferedBytes() const { return link_.bufferedBytes(); }

 protected:
  explicit ConnectionCore(Clock::time_point openedAt) : link_(openedAt) {}
  ~ConnectionCore() = default;
  ConnectionCore(const ConnectionCore&) = delete;
  ConnectionCore& operator=(const ConnectionCore&) = delete;

  // Reads `bytes` up to the end of the next message. A ping or a pong while playing is answered
  // here; any other message is the side's to take: `meaning(message)` returns its event.
  template <typename Meaning>
  Step read(const std::uint8_t* bytes, std::size_t size, Clock::time_point now, Meaning meaning) {
    Message message;
    const ConnectionLink::Read read = link_.read(bytes, size, now, message);
    Step step;
    step.consumed = read.consumed;
    if (read.status == ConnectionLink::Read::Status::Dropped) {
      step.event = dropped(read.drop);
    } else if (read.status == ConnectionLink::Read::Status::Message &&
               !(playing() && link_.keepAlive(message, now))) {
      step.event = meaning(message);
    }
    return step;
  }

  // Closes the connection at once, for `reason`.
  Event dropped(DropReason reason) {
    link_.close();
    Event event;
    event.kind = Event::Kind::Dropped;
    event.drop = reason;
    return event;
  }

  ConnectionLink& link() { return link_; }

 private:
  ConnectionLink link_;
};

}  // namespace quelmora::network
