// A socket, owned: closed when its owner goes, moved but never copied.
#pragma once

#include <utility>

#include "platform_calls.h"

namespace quelmora::network {

// Holds one socket handle, with kNone for an empty owner; a move leaves kNone behind, so the
// source's destructor closes nothing.
class SocketFd {
 public:
  SocketFd() = default;
  explicit SocketFd(SocketHandle fd) : fd_(fd) {}
  SocketFd(SocketFd&& other) noexcept : fd_(std::exchange(other.fd_, kNone)) {}
  SocketFd& operator=(SocketFd&& other) noexcept {
    // Without this check a self-move would close the socket and keep kNone.
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, kNone);
    }
    return *this;
  }
  SocketFd(const SocketFd&) = delete;
  SocketFd& operator=(const SocketFd&) = delete;
  ~SocketFd() { reset(); }

  SocketHandle get() const { return fd_; }
  bool valid() const { return fd_ != kNone; }
  void reset() {
    if (fd_ != kNone) platform::closeSocket(fd_);
    // Forgetting the handle makes a second reset, or the destructor after one, do nothing.
    fd_ = kNone;
  }

 private:
  static constexpr SocketHandle kNone = kNoSocket;
  SocketHandle fd_ = kNone;
};

}  // namespace quelmora::network
