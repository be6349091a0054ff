// The host's sockets, each wake: accept, read what came, answer, send, close what has ended.
#include "host_session.h"

#include <algorithm>
#include <cstdint>

#include "poll_set.h"
#include "protocol.h"
#include "socket_io.h"
#include "wire_conversion.h"

namespace quelmora::duel {
namespace {

using network::HostEvent;

// Reads of one connection per wake: a flood from one socket cannot starve the others or the keys.
constexpr int kMostReadsPerWake = 8;
// With nothing to wait for, the host still wakes this often to look.
constexpr std::chrono::hours kIdleWake{1};

// Gives text only for the four refusals; any other kind yields an empty string. A Held event with
// a wait of 30 becomes "ADDRESS waits 30 s: wrong codes."
std::string refusalLine(const HostEvent& event, const std::string& address) {
  switch (event.kind) {
    case HostEvent::Kind::WrongCode:
      return "Wrong code from " + address + ": refused.";
    case HostEvent::Kind::Busy:
      return address + " tried to join: refused.";
    case HostEvent::Kind::OtherVersion:
      return address + ": version " + std::to_string(event.otherVersion) + ", ours " +
             std::to_string(network::kProtocolVersion) + ": refused.";
    case HostEvent::Kind::Held:
      return address + " waits " + std::to_string(event.wait.count()) + " s: wrong codes.";
    default:
      return {};
  }
}

}  // namespace

// The listener moves in here, so a caller that needs its port or addresses reads them first, as
// hostGame does.
HostSession::HostSession(network::Listener listener, const std::string& code, int friendSide)
    : listener_(std::move(listener)), code_(code), friendSide_(friendSide) {}

HostSession::~HostSession() {
  if (friend_) network::closeConnection(friend_->socket);
}

// The reference points into the friend's connection and dies with it: copy the text to keep it
// past the next serve() or sayGoodbye().
const std::string& HostSession::friendAddress() const {
  static const std::string none;
  return friend_ ? friend_->address : none;
}

std::size_t HostSession::waitFor(pollfd* fds) {
  std::size_t count = 0;
  fds[count++] = {listener_.fd(), POLLIN, 0};
  const auto add = [&](const Connection& connection) {
    // POLLOUT is asked for only while bytes are queued. An idle socket is nearly always writable,
    // so asking every time would end each wait at once and keep the host spinning.
    const short out = connection.talk->outgoing().empty() ? 0 : POLLOUT;
    fds[count++] = {connection.socket.get(), static_cast<short>(POLLIN | out), 0};
  };
  if (friend_) add(*friend_);
  for (const auto& stranger : strangers_) add(*stranger);
  return count;
}

// The earliest deadline wins: with the friend's 2 s away and a stranger's 5 s away, the wait ends
// after 2 s. With no connections it is kIdleWake from now.
HostSession::Clock::time_point HostSession::nextDeadline() const {
  Clock::time_point next = Clock::now() + kIdleWake;
  if (friend_) next = std::min(next, friend_->talk->nextDeadline());
  for (const auto& stranger : strangers_) next = std::min(next, stranger->talk->nextDeadline());
  return next;
}

void HostSession::accept(Clock::time_point now) {
  for (std::size_t taken = 0; taken <= kMostStrangers; ++taken) {
    std::optional<network::Accepted> accepted = listener_.accept();
    if (!accepted) return;
    // Keeping the list at kMostStrangers is what makes the caller's array large enough in
    // waitFor(): one listener, one friend and 8 strangers fill the 10 entries of kMostDescriptors.
    if (strangers_.size() >= kMostStrangers) continue;  // closed as it goes
    auto connection = std::make_unique<Connection>();
    connection->socket = std::move(accepted->socket);
    connection->address = accepted->address;
    connection->talk = std::make_unique<network::HostConnection>(
        code_, limiter_, static_cast<std::uint8_t>(friendSide_), accepted->key, now);
    strangers_.push_back(std::move(connection));
  }
}

// `joined` is both input and output. It turns true when this connection's hello succeeds and false
// again if the connection ends in the same pass, so that serve() does not promote a stranger who
// has already gone.
bool HostSession::pump(Connection& connection, Clock::time_point now,
                       std::vector<SessionEvent>& events, bool& joined) {
  const bool isFriend = &connection == friend_.get();
  const auto handle = [&](const HostEvent& event) {
    switch (event.kind) {
      case HostEvent::Kind::None:
        return;
      case HostEvent::Kind::Joined:
        joined = true;
        events.push_back({SessionEvent::Kind::kJoined, {}, connection.address, {}});
        return;
      case HostEvent::Kind::Key:
        events.push_back(
            {SessionEvent::Kind::kKey, keyFromWire(event.key), connection.address, {}});
        return;
      case HostEvent::Kind::Left:
      case HostEvent::Kind::Dropped:
        // Only the friend, or someone who joined earlier in this same pass, is reported as gone; a
        // stranger who leaves before joining goes without an event.
        if (isFriend || joined) {
          const char* line = event.kind == HostEvent::Kind::Left
                                 ? "Your friend left."
                                 : "Your friend's connection dropped.";
          events.push_back({SessionEvent::Kind::kFriendGone, {}, connection.address, line});
          joined = false;
        }
        return;
      case HostEvent::Kind::OtherVersion:
      case HostEvent::Kind::Busy:
      case HostEvent::Kind::Held:
      case HostEvent::Kind::WrongCode:
        events.push_back({SessionEvent::Kind::kRefused,
                          {},
                          connection.address,
                          refusalLine(event, connection.address)});
        return;
    }
  };
  network::HostConnection& talk = *connection.talk;
  std::uint8_t buffer[network::kMaxFrameBytes];
  // Bytes left after the last permitted read stay in the socket, and the next poll reports them
  // again, so the limit delays input without losing it.
  for (int reads = 0; reads < kMostReadsPerWake; ++reads) {
    const network::Received got =
        network::receiveSome(connection.socket.get(), buffer, sizeof buffer);
    if (got.status == network::Received::Status::Nothing) break;
    if (got.status != network::Received::Status::Bytes) {
      handle(talk.peerClosed());
      break;
    }
    // One read may hold several messages, and each step reports how much it used. If 40 bytes came
    // and the first step takes 25, the next starts at offset 25 with 15 left.
    std::size_t at = 0;
    while (at < got.size) {
      // The last argument tells a stranger's connection that the friend's place is taken. It is
      // worked out afresh for each step, so a stranger handled after another was promoted in this
      // wake already sees the place filled.
      const network::HostConnection::Step step =
          talk.receive(buffer + at, got.size - at, now, friendHere() && !isFriend);
      at += step.consumed;
      handle(step.event);
      if (step.event.kind == HostEvent::Kind::Dropped) break;
      // A step that uses nothing and reports nothing would repeat forever on the same bytes.
      if (step.consumed == 0 && step.event.kind == HostEvent::Kind::None) break;
    }
    if (talk.phase() == network::ConnectionLink::Phase::Closed) break;
  }
  // Runs even when nothing was read, since time limits pass in silence. Sending comes after it, so
  // whatever the steps above queued leaves in this wake.
  handle(talk.tick(now));
  if (network::sendQueued(connection.socket.get(), talk.outgoing()) ==
      network::SendOutcome::Failed) {
    handle(talk.peerClosed());
  }
  return !talk.shouldClose(now);
}

void HostSession::serve(Clock::time_point now, std::vector<SessionEvent>& events) {
  accept(now);
  // The friend goes before the strangers: if their connection has ended, the place is free by the
  // time a stranger's hello is read, and the same person can rejoin in this wake.
  if (friend_) {
    bool stays = true;
    if (!pump(*friend_, now, events, stays)) {
      network::closeConnection(friend_->socket);
      friend_.reset();
    }
  }
  for (auto it = strangers_.begin(); it != strangers_.end();) {
    bool joined = false;
    const bool open = pump(**it, now, events, joined);
    // The first stranger in list order to join takes the place. The moved-from entry must be
    // erased at once, because waitFor() and nextDeadline() dereference every element.
    if (joined && open && !friend_) {
      friend_ = std::move(*it);
      it = strangers_.erase(it);
    } else if (!open) {
      network::closeConnection((*it)->socket);
      it = strangers_.erase(it);
    } else {
      ++it;
    }
  }
}

// Leaves friend_ in place even when sending fails, so a failed send never invalidates the
// connection under its caller.
void HostSession::flush(Connection& connection) {
  if (network::sendQueued(connection.socket.get(), connection.talk->outgoing()) ==
      network::SendOutcome::Failed) {
    connection.talk->peerClosed();  // the next serve closes it and says so
  }
}

// With no friend the screen is simply dropped; nothing is kept for later.
void HostSession::sendScreen(const termconsole::ScreenModel& model) {
  if (!friend_) return;
  screenForWire(model, *wireScreen_);
  friend_->talk->sendScreen(*wireScreen_, Clock::now());
  flush(*friend_);
}

void HostSession::sendNotice(const network::Notice& notice) {
  if (!friend_) return;
  friend_->talk->sendNotice(notice, Clock::now());
  flush(*friend_);
}

void HostSession::sendSave(const network::SaveValues& save) {
  if (!friend_) return;
  friend_->talk->sendSaveRecord(save, Clock::now());
  flush(*friend_);
}

void HostSession::sayGoodbye(const network::Goodbye& goodbye) {
  if (!friend_) return;
  network::HostConnection& talk = *friend_->talk;
  // Fixed once, before the loop, so a peer that takes a few bytes at a time cannot stretch the
  // wait. Only a Blocked send waits for room; any other outcome ends the loop.
  const Clock::time_point until = Clock::now() + network::limits::kLinger;
  if (talk.sendGoodbye(goodbye, Clock::now())) {
    while (!talk.outgoing().empty() && Clock::now() < until) {
      if (network::sendQueued(friend_->socket.get(), talk.outgoing()) !=
          network::SendOutcome::Blocked) {
        break;
      }
      network::PollSet wait;
      wait.add(friend_->socket.get(), POLLOUT);
      wait.wait(&until);
    }
  }
  network::closeConnection(friend_->socket);
  // From here the send methods do nothing and the destructor has no friend to close.
  friend_.reset();
}

}  // namespace quelmora::duel
