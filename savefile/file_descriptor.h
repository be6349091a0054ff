// A file's descriptor, owned: closed when its owner goes, moved but never copied. Closing on the
// way out leaves errno as it was, so that it still tells the caller why the call failed; close()
// closes at once and says whether that succeeded, which for a file written is its last word on the
// writes.
#ifndef FILE_DESCRIPTOR_H
#define FILE_DESCRIPTOR_H

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace save_file {

class FileDescriptor {
 public:
  FileDescriptor() = default;
  // Takes `fd`, the result of open(2): -1 makes an empty one.
  explicit FileDescriptor(int fd) : fd_(fd < 0 ? kNone : fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, kNone)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      closeKeepingErrno();
      fd_ = std::exchange(other.fd_, kNone);
    }
    return *this;
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { closeKeepingErrno(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ != kNone; }
  // Closes the file now; false when close(2) failed. Nothing to close is no failure.
  bool close() { return !valid() || ::close(std::exchange(fd_, kNone)) == 0; }

 private:
  static constexpr int kNone = -1;

  void closeKeepingErrno() {
    const int error = errno;
    close();
    errno = error;
  }

  int fd_ = kNone;
};

}  // namespace save_file

#endif  // FILE_DESCRIPTOR_H
