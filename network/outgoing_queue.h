// Bytes waiting to be sent, up to a fixed bound: a side that stops reading cannot make the other
// hold more than that. Pure bookkeeping; the socket layer sends from its front.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "protocol.h"

namespace quelmora::network {

class OutgoingQueue {
 public:
  explicit OutgoingQueue(std::size_t capacity = kOutgoingCapacity) : capacity_(capacity) {}

  // Appends all of `bytes`, or none of them and returns false when they would pass the bound.
  bool append(const std::uint8_t* bytes, std::size_t size);
  bool append(const std::vector<std::uint8_t>& bytes) { return append(bytes.data(), bytes.size()); }

  const std::uint8_t* data() const { return bytes_.data() + start_; }
  std::size_t size() const { return bytes_.size() - start_; }
  bool empty() const { return size() == 0; }
  std::size_t capacity() const { return capacity_; }
  // The first `count` bytes have been sent.
  void consume(std::size_t count);

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t start_ = 0;
  std::size_t capacity_;
};

}  // namespace quelmora::network
