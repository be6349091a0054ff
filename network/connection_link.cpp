// The shared conversation: reading frames against their deadlines, keep-alive, the bounded queue.
#include "connection_link.h"

#include <algorithm>

namespace quelmora::network {
namespace {

// Called only once the decoder has reported an error, so None never arrives here in practice; it
// shares Malformed's answer to keep the switch complete.
DropReason dropFor(DecodeError error) {
  switch (error) {
    case DecodeError::UnknownType:
      return DropReason::UnknownType;
    case DecodeError::TooLong:
      return DropReason::TooLong;
    case DecodeError::Malformed:
    case DecodeError::None:
      break;
  }
  return DropReason::Malformed;
}

}  // namespace

ConnectionLink::ConnectionLink(Clock::time_point openedAt)
    : openedAt_(openedAt), lastReceived_(openedAt), lastSent_(openedAt) {}

ConnectionLink::Read ConnectionLink::read(const std::uint8_t* bytes, std::size_t size,
                                          Clock::time_point now, Message& message) {
  // Claiming the whole input as consumed lets a caller that loops until its bytes are used up come
  // to an end.
  if (phase_ == Phase::Closing || phase_ == Phase::Closed) return {Read::Status::NeedMore, size};
  DropReason late = DropReason::Silence;
  if (overdue(now, late)) return {Read::Status::Dropped, 0, late};
  // An empty read is no sign of life, so it leaves the silence clock running.
  if (size > 0) lastReceived_ = now;
  const bool midFrame = decoder_.midFrame();
  const FrameDecoder::Result result = decoder_.decode(bytes, size, message);
  switch (result.status) {
    case FrameDecoder::Result::Status::NeedMore:
      // Only the call that turns an idle decoder into one holding part of a frame starts the stall
      // clock. Later pieces of the same frame leave it alone, so a peer sending one byte at a time
      // gains no extra time.
      if (!midFrame && decoder_.midFrame()) frameStartedAt_ = now;
      return {Read::Status::NeedMore, result.consumed};
    case FrameDecoder::Result::Status::Message:
      return {Read::Status::Message, result.consumed};
    case FrameDecoder::Result::Status::Error:
      break;
  }
  close();
  return {Read::Status::Dropped, result.consumed, dropFor(result.error)};
}

bool ConnectionLink::overdue(Clock::time_point now, DropReason& reason) {
  // Looked at before the phase, because queue() has already closed the link and the Closed test
  // below would hide the reason. Clearing the flag makes the report come once.
  if (backlog_) {
    backlog_ = false;
    reason = DropReason::Backlog;
    return true;
  }
  if (phase_ == Phase::Closing || phase_ == Phase::Closed) return false;
  // When several deadlines have passed together, the first branch that holds names the reason: a
  // stalled frame wins over the handshake's limit.
  if (decoder_.midFrame() && now - frameStartedAt_ >= limits::kStalledFrame) {
    reason = DropReason::StalledFrame;
  } else if (phase_ == Phase::Handshake && now - openedAt_ >= limits::kHandshake) {
    reason = DropReason::HandshakeTimeout;
  } else if (phase_ == Phase::Open && now - lastReceived_ >= limits::kSilence) {
    reason = DropReason::Silence;
  } else {
    if (phase_ == Phase::Open && now - lastSent_ >= limits::kPingInterval) {
      // A queued ping sets lastSent_ to `now`, so the repeated check finds no second ping due. A
      // refused one leaves backlog_ set, which that check reports.
      send(Ping{++pingToken_}, now);
      return overdue(now, reason);  // the ping may have found the queue full
    }
    return false;
  }
  close();
  return true;
}

bool ConnectionLink::keepAlive(const Message& message, Clock::time_point now) {
  if (const Ping* ping = std::get_if<Ping>(&message)) {
    // The result can be ignored: a full queue sets backlog_, and the next overdue() gives the
    // reason.
    send(Pong{ping->token}, now);
    return true;
  }
  // A pong needs no further work, since read() renewed lastReceived_ when its bytes came.
  return std::holds_alternative<Pong>(message);
}

bool ConnectionLink::queue(Clock::time_point now) {
  if (phase_ == Phase::Closed) return false;
  // The caller learns only false here; backlog_ carries the reason to the next overdue().
  if (!outgoing_.append(scratch_)) {
    backlog_ = true;
    close();
    return false;
  }
  lastSent_ = now;
  return true;
}

bool ConnectionLink::send(const Message& message, Clock::time_point now) {
  scratch_.clear();
  encodeMessage(message, scratch_);
  return queue(now);
}

bool ConnectionLink::sendFrames(const std::vector<std::uint8_t>& frames, Clock::time_point now) {
  scratch_.assign(frames.begin(), frames.end());
  return queue(now);
}

void ConnectionLink::closeAfterSending(Clock::time_point now) {
  // A send just before may have found the queue full and closed the link. Closed must stay so, or
  // the link would linger over a queue nobody is reading.
  if (phase_ == Phase::Closed) return;
  phase_ = Phase::Closing;
  closingSince_ = now;
}

bool ConnectionLink::shouldClose(Clock::time_point now) const {
  if (phase_ == Phase::Closed) return true;
  // The linger limit bounds the wait for a peer that never takes the last bytes.
  return phase_ == Phase::Closing && (outgoing_.empty() || now - closingSince_ >= limits::kLinger);
}

ConnectionLink::Clock::time_point ConnectionLink::nextDeadline() const {
  switch (phase_) {
    case Phase::Closed:
      return openedAt_;  // already due: close it
    case Phase::Closing:
      return closingSince_ + limits::kLinger;
    case Phase::Handshake:
    case Phase::Open:
      break;
  }
  // The handshake's limit runs from the opening, so bytes received do not extend it. While open,
  // whichever comes first counts: the silence limit or the next ping.
  Clock::time_point deadline =
      phase_ == Phase::Handshake
          ? openedAt_ + limits::kHandshake
          : std::min(lastReceived_ + limits::kSilence, lastSent_ + limits::kPingInterval);
  if (decoder_.midFrame()) deadline = std::min(deadline, frameStartedAt_ + limits::kStalledFrame);
  return deadline;
}

}  // namespace quelmora::network
