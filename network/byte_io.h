// Reading and writing the wire's integers, most significant byte first. The reader never reads past
// its end: a read that would is refused and the reader remembers it, so that a decoder checks once,
// after reading every field, whether the payload held them all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quelmora::network {

class ByteReader {
 public:
  ByteReader(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

  std::uint8_t u8() {
    if (!has(1)) return 0;
    return bytes_[at_++];
  }
  std::uint16_t u16() {
    if (!has(2)) return 0;
    const auto value = static_cast<std::uint16_t>(bytes_[at_] << 8 | bytes_[at_ + 1]);
    at_ += 2;
    return value;
  }
  std::uint32_t u32() {
    const std::uint32_t high = u16();
    return high << 16 | u16();
  }
  // The next `count` bytes, or nullptr when fewer are left.
  const std::uint8_t* take(std::size_t count) {
    if (!has(count)) return nullptr;
    const std::uint8_t* start = bytes_ + at_;
    at_ += count;
    return start;
  }

  bool failed() const { return failed_; }
  std::size_t left() const { return size_ - at_; }
  // Every byte read and none missing: what a payload of a fixed layout must give.
  bool readWhole() const { return !failed_ && at_ == size_; }

 private:
  bool has(std::size_t count) {
    if (failed_ || size_ - at_ < count) {
      failed_ = true;
      return false;
    }
    return true;
  }

  const std::uint8_t* bytes_;
  std::size_t size_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

inline void putU8(std::vector<std::uint8_t>& out, std::uint8_t value) {
  out.push_back(value);
}
inline void putU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}
inline void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  putU16(out, static_cast<std::uint16_t>(value >> 16));
  putU16(out, static_cast<std::uint16_t>(value));
}

}  // namespace quelmora::network
