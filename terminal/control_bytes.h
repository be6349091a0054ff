// Terminal control strings written straight to the terminal, outside the terminal library: a
// fixed buffer to gather them in, and terminfo strings without their padding delays.
#pragma once

#include <cstddef>

namespace termconsole {

// Bytes gathered in a fixed array; appends that do not fit whole are dropped, so nothing is ever
// allocated.
template <std::size_t Capacity>
class ControlBytes {
 public:
  // Appends `text`, or nothing when it does not fit whole; returns whether it fitted.
  bool append(const char* text, std::size_t length);
  bool append(const char* text);
  // Appends a terminfo string without its padding delays ("$<5>" and the like), which only the
  // terminal library's tputs understands; nullptr and the library's "absent" marker add nothing.
  bool appendCapability(const char* capability);

  void clear() { size_ = 0; }
  const char* data() const { return bytes_; }
  std::size_t size() const { return size_; }

 private:
  char bytes_[Capacity] = {};
  std::size_t size_ = 0;
};

// Whether `capability`, as tigetstr gave it, is no string: nullptr (the terminal has none) or the
// library's "absent" marker ((char*)-1, not a string capability's name).
bool absentCapability(const char* capability);

// The length of `capability` without its padding delays, copying it into `out` when `out` is not
// nullptr; 0 for nullptr and for the library's "absent" marker ((char*)-1).
std::size_t stripPadding(const char* capability, char* out);

template <std::size_t Capacity>
bool ControlBytes<Capacity>::append(const char* text, std::size_t length) {
  if (length > Capacity - size_) return false;
  for (std::size_t i = 0; i < length; ++i) bytes_[size_ + i] = text[i];
  size_ += length;
  return true;
}

template <std::size_t Capacity>
bool ControlBytes<Capacity>::append(const char* text) {
  std::size_t length = 0;
  while (text[length] != '\0') ++length;
  return append(text, length);
}

template <std::size_t Capacity>
bool ControlBytes<Capacity>::appendCapability(const char* capability) {
  const std::size_t length = stripPadding(capability, nullptr);
  if (length > Capacity - size_) return false;
  stripPadding(capability, bytes_ + size_);
  size_ += length;
  return true;
}

}  // namespace termconsole
