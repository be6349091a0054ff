// The outgoing queue: appended at the back, sent from the front.
#include "outgoing_queue.h"

#include <algorithm>

namespace quelmora::network {

bool OutgoingQueue::append(const std::uint8_t* bytes, std::size_t size) {
  if (size > capacity_ - this->size()) return false;
  // The sent bytes at the front go before the vector grows.
  if (start_ > 0 && bytes_.size() + size > bytes_.capacity()) {
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  bytes_.insert(bytes_.end(), bytes, bytes + size);
  return true;
}

void OutgoingQueue::consume(std::size_t count) {
  start_ += std::min(count, size());
  if (start_ == bytes_.size()) {
    bytes_.clear();
    start_ = 0;
  }
}

}  // namespace quelmora::network
