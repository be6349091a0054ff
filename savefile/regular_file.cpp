// Reading a small file whole, only when it is a regular file (regular_file.h).
#include "regular_file.h"

#ifdef _WIN32
#include <filesystem>
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_descriptor.h"
#endif

namespace regular_file {

#ifdef _WIN32

// Windows has no FIFOs or devices under ordinary file names; a directory is the one thing to rule
// out, and the stream reads no further than one byte past the limit.
ReadOutcome read(const char* path, std::size_t limit, std::string& bytes) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return ReadOutcome::kNoFile;
  std::ifstream in(path, std::ios::binary);
  if (!in) return ReadOutcome::kNoFile;
  bytes.assign(limit + 1, '\0');
  in.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return ReadOutcome::kDamaged;
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes.size() > limit ? ReadOutcome::kDamaged : ReadOutcome::kRead;
}

#else

// Opening without O_NONBLOCK would wait for ever on a FIFO that no one writes to, so the file is
// opened non-blocking, judged by fstat on that very descriptor (no window for a swap between a
// look and the open), and only a regular file is switched back to blocking reads.
ReadOutcome read(const char* path, std::size_t limit, std::string& bytes) {
  const save_file::FileDescriptor file(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.valid()) return ReadOutcome::kNoFile;
  struct stat status = {};
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
      ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return ReadOutcome::kNoFile;
  }
  if (status.st_size < 0 || static_cast<unsigned long long>(status.st_size) > limit) {
    return ReadOutcome::kDamaged;
  }
  // One byte past the limit shows a file that grew after fstat.
  bytes.assign(limit + 1, '\0');
  std::size_t size = 0;
  while (size < bytes.size()) {
    const ssize_t got = ::read(file.get(), &bytes[size], bytes.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return ReadOutcome::kDamaged;
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  bytes.resize(size);
  return size > limit ? ReadOutcome::kDamaged : ReadOutcome::kRead;
}

#endif

}  // namespace regular_file
