// The save file's calls that differ between systems: posix_fallocate where the build found it
// (macOS has none: the zeros are written then), and F_FULLFSYNC where fsync leaves the bytes in the
// drive's cache.
#include "platform_file.h"

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>

namespace durable::platform {

int reserveRoom([[maybe_unused]] int fd, [[maybe_unused]] std::size_t size) {
#ifdef QUELMORA_HAVE_POSIX_FALLOCATE
  const int answer = size == 0 ? 0 : ::posix_fallocate(fd, 0, static_cast<off_t>(size));
  // EBADF: the C library's emulation reads, and the file is write-only.
  const bool cannot =
      answer == EOPNOTSUPP || answer == EINVAL || answer == ENOSYS || answer == EBADF;
  return cannot ? -1 : answer;
#else
  return -1;
#endif
}

bool forceToDisk(int fd) {
#ifdef QUELMORA_HAVE_F_FULLFSYNC
  // A file system that cannot (a network one, say) still takes fsync.
  if (::fcntl(fd, F_FULLFSYNC) == 0) return true;
#endif
  return ::fsync(fd) == 0;
}

}  // namespace durable::platform
