// The tests' way of talking to a connection state machine: feeding it bytes until all are
// consumed, collecting what happened, and reading back what it queued to send.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "frame_decoder.h"
#include "outgoing_queue.h"
#include "wire_bytes.h"

namespace quelmora::network::testing {

// Feeds `bytes` to `connection` (through `receive`, given the arguments after the bytes) until
// every byte is consumed; the events that were not None, in order.
template <typename Connection, typename... Arguments>
auto feed(Connection& connection, const Bytes& bytes, Arguments... arguments) {
  std::vector<decltype(connection.receive(nullptr, 0, arguments...).event)> events;
  std::size_t at = 0;
  std::size_t calls = 0;
  do {
    const auto step = connection.receive(bytes.data() + at, bytes.size() - at, arguments...);
    at += step.consumed;
    if (step.event.kind != decltype(step.event.kind){}) events.push_back(step.event);
    // Each call consumes a byte or reports something that ends the connection.
    if (++calls > bytes.size() + 2) {
      ADD_FAILURE() << "receive keeps returning without consuming";
      break;
    }
  } while (at < bytes.size());
  return events;
}

template <typename Event>
std::vector<typename Event::Kind> kindsOf(const std::vector<Event>& events) {
  std::vector<typename Event::Kind> kinds;
  for (const Event& event : events) kinds.push_back(event.kind);
  return kinds;
}

// Everything queued to send, taken from the queue, as frames one by one.
inline std::vector<Bytes> takeFrames(OutgoingQueue& queue) {
  std::vector<Bytes> frames;
  FrameDecoder decoder;
  const Bytes bytes(queue.data(), queue.data() + queue.size());
  queue.consume(queue.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    Message message;
    const FrameDecoder::Result result =
        decoder.decode(bytes.data() + at, bytes.size() - at, message);
    EXPECT_EQ(result.status, FrameDecoder::Result::Status::Message);
    if (result.status != FrameDecoder::Result::Status::Message) break;
    frames.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + result.consumed));
    at += result.consumed;
  }
  return frames;
}

// The bytes queued, taken from the queue.
inline Bytes takeBytes(OutgoingQueue& queue) {
  const Bytes bytes(queue.data(), queue.data() + queue.size());
  queue.consume(queue.size());
  return bytes;
}

}  // namespace quelmora::network::testing
