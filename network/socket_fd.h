// A socket's file descriptor, owned: closed when its owner goes, moved but never copied.
#pragma once

#include <unistd.h>

#include <utility>

namespace quelmora::network {

class SocketFd {
 public:
  SocketFd() = default;
  explicit SocketFd(int fd) : fd_(fd) {}
  SocketFd(SocketFd&& other) noexcept : fd_(std::exchange(other.fd_, kNone)) {}
  SocketFd& operator=(SocketFd&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, kNone);
    }
    return *this;
  }
  SocketFd(const SocketFd&) = delete;
  SocketFd& operator=(const SocketFd&) = delete;
  ~SocketFd() { reset(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ != kNone; }
  void reset() {
    if (fd_ != kNone) ::close(fd_);
    fd_ = kNone;
  }

 private:
  static constexpr int kNone = -1;
  int fd_ = kNone;
};

}  // namespace quelmora::network
