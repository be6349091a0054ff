// Writing a whole buffer with write(2) alone, so that signal handlers may use it too.
#pragma once

#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <cstddef>

namespace termconsole {

// Writes all `count` bytes to `fd`. A write cut short by a signal goes on, and so does one on a
// descriptor in non-blocking mode that is full for the moment (it waits until it can take more).
// Returns false, errno telling why, when a write fails otherwise: the file is full or too large,
// the terminal has gone. Async-signal-safe.
inline bool writeAll(int fd, const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = ::write(fd, bytes, count);
    if (written > 0) {
      bytes += written;
      count -= static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd writable = {fd, POLLOUT, 0};
      ::poll(&writable, 1, -1);
    } else {
      if (written == 0) errno = EIO;
      return false;
    }
  }
  return true;
}

}  // namespace termconsole
