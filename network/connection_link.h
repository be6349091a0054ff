// What the host's and the joiner's connections share: frames in through the decoder, frames out
// through a bounded queue, and the clock of the conversation (the handshake's limit, a frame begun
// and never ended, keep-alive pings and the silence that means the other side is gone, the last
// words of a closing connection). Fed bytes and time; no system calls.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame_decoder.h"
#include "messages.h"
#include "outgoing_queue.h"

namespace quelmora::network {

enum class DropReason : std::uint8_t {
  UnknownType,       // a frame type the protocol does not have: not the protocol at all
  TooLong,           // a frame longer than kMaxPayloadBytes
  Malformed,         // a payload that is not its type's
  Unexpected,        // a message the other side may not send then
  HandshakeTimeout,  // no hello, or no answer to it, within limits::kHandshake
  StalledFrame,      // a frame begun and not ended within limits::kStalledFrame
  Silence,           // nothing received for limits::kSilence
  Backlog,           // the other side stopped reading: kOutgoingCapacity bytes wait for it
  PeerClosed,        // the other side closed the connection, or it failed
};

class ConnectionLink {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Phase {
    Handshake,  // before the hello is answered
    Open,       // playing
    Closing,    // reads nothing more; sends what is queued, then closes
    Closed,     // close now
  };

  explicit ConnectionLink(Clock::time_point openedAt);

  struct Read {
    enum class Status { NeedMore, Message, Dropped };
    Status status = Status::NeedMore;
    std::size_t consumed = 0;
    DropReason drop = DropReason::Malformed;
  };
  // Reads `bytes` up to the end of the next message, into `message`. A deadline already passed
  // drops the connection before any byte is read. Once closing, every byte is taken and ignored.
  Read read(const std::uint8_t* bytes, std::size_t size, Clock::time_point now, Message& message);

  // The deadlines at `now`: the reason when one has passed (the link is then closed), and a ping
  // queued when one is due. Reports a backlog found by a send, once.
  bool overdue(Clock::time_point now, DropReason& reason);
  // Answers a ping, takes a pong: whether `message` was one of them.
  bool keepAlive(const Message& message, Clock::time_point now);

  // Queues a message; false when the queue is full, which drops the connection (overdue says so).
  bool send(const Message& message, Clock::time_point now);
  bool sendFrames(const std::vector<std::uint8_t>& frames, Clock::time_point now);

  // The handshake is over: keep-alive counts from `now`, as if something had just been sent.
  void open(Clock::time_point now) {
    phase_ = Phase::Open;
    lastSent_ = now;
  }
  void closeAfterSending(Clock::time_point now);
  void close() { phase_ = Phase::Closed; }
  Phase phase() const { return phase_; }
  // Whether the socket should be closed now: closed, or closing with nothing left to send or out
  // of time to send it.
  bool shouldClose(Clock::time_point now) const;
  // The next moment the link needs `overdue` called, whatever comes.
  Clock::time_point nextDeadline() const;

  OutgoingQueue& outgoing() { return outgoing_; }
  const OutgoingQueue& outgoing() const { return outgoing_; }
  std::size_t bufferedBytes() const { return decoder_.bufferedBytes(); }

 private:
  bool queue(Clock::time_point now);

  Phase phase_ = Phase::Handshake;
  FrameDecoder decoder_;
  OutgoingQueue outgoing_;
  std::vector<std::uint8_t> scratch_;
  bool backlog_ = false;
  Clock::time_point openedAt_;
  Clock::time_point lastReceived_;
  Clock::time_point lastSent_;
  Clock::time_point frameStartedAt_;
  Clock::time_point closingSince_;
  std::uint32_t pingToken_ = 0;
};

}  // namespace quelmora::network
