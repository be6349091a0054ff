// Overwriting a file in place, for a save whose folder takes no new files (a shared folder, a save
// mounted writable into a read-only tree) while the file itself may be written. Without a second
// file nothing replaces the old contents at once, so every check that can fail is made before the
// first old byte is overwritten: the file is still a regular file, the file size limit leaves room,
// and the disk holds the room the new contents need. Only then are the new bytes written from the
// start, the file cut to their length and forced to the disk. A failure before that leaves the old
// contents and length as they were.
#include <cstddef>

#include "durable_file.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "file_descriptor.h"
#include "platform_file.h"
#include "write_all.h"
#endif

namespace durable {

#ifdef _WIN32

namespace {

bool setLength(HANDLE file, LONGLONG length) {
  LARGE_INTEGER end;
  end.QuadPart = length;
  return SetFilePointerEx(file, end, nullptr, FILE_BEGIN) != 0 && SetEndOfFile(file) != 0;
}

}  // namespace

// Overwrites the existing file `path` with `size` bytes. True only when all of them reached the
// disk. Growing the file to its new length first allocates its clusters, so a full disk refuses
// there, and the old length is put back.
bool overwriteInPlace(const char* path, const char* bytes, std::size_t size) {
  HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const LONGLONG length = static_cast<LONGLONG>(size);
  LARGE_INTEGER old = {};
  if (GetFileType(file) != FILE_TYPE_DISK || GetFileSizeEx(file, &old) == 0) {
    CloseHandle(file);
    return false;
  }
  if (length > old.QuadPart && !(setLength(file, length) && FlushFileBuffers(file) != 0)) {
    setLength(file, old.QuadPart);
    CloseHandle(file);
    return false;
  }
  LARGE_INTEGER start = {};
  bool written = SetFilePointerEx(file, start, nullptr, FILE_BEGIN) != 0;
  for (std::size_t done = 0; written && done < size;) {
    DWORD count = 0;
    const DWORD chunk = static_cast<DWORD>(size - done < (1u << 30) ? size - done : (1u << 30));
    written = WriteFile(file, bytes + done, chunk, &count, nullptr) != 0 && count > 0;
    done += count;
  }
  written = written && setLength(file, length) && FlushFileBuffers(file) != 0;
  return CloseHandle(file) != 0 && written;
}

#else

namespace {

// Whether `size` bytes from the start of a file stay within the process's file size limit: past
// it a write stops part-way, with the first old bytes already gone.
bool withinFileSizeLimit(std::size_t size) {
  rlimit limit = {};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  if (limit.rlim_cur == RLIM_INFINITY || size <= limit.rlim_cur) return true;
  errno = EFBIG;
  return false;
}

// Writes zeros from `from` up to `size`, which takes their room as surely as a reservation.
bool extendWithZeros(int fd, off_t from, std::size_t size) {
  static const char zeros[512] = {};
  for (off_t at = from; at < static_cast<off_t>(size);) {
    const std::size_t chunk = std::min(sizeof zeros, size - static_cast<std::size_t>(at));
    const ssize_t written = ::pwrite(fd, zeros, chunk, at);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    at += written;
  }
  return true;
}

// Takes the disk room for the first `size` bytes of the file `fd`, `oldSize` bytes long, before any
// of them is written: reserved by the file system where it can, else the bytes past the old end
// written as zeros. Either may leave the file longer; the caller puts the old length back on
// failure.
bool reserveRoom(int fd, off_t oldSize, std::size_t size) {
  const int answer = platform::reserveRoom(fd, size);
  if (answer > 0) {
    errno = answer;
    return false;
  }
  if (answer < 0 && !extendWithZeros(fd, oldSize, size)) return false;
  // A network file system may take the bytes now and find no room for them only when it sends
  // them on, which fsync waits for.
  return static_cast<off_t>(size) <= oldSize || platform::forceToDisk(fd);
}

}  // namespace

// Overwrites the existing regular file `target` (no symbolic link) with `size` bytes. True only
// when all of them reached the disk.
bool overwriteInPlace(const char* target, const char* bytes, std::size_t size) {
  // O_NONBLOCK: whatever took the file's place meanwhile (a FIFO) is never waited on; it changes
  // nothing for a regular file. Read access lets the C library emulate the reservation.
  const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  save_file::FileDescriptor file(::open(target, O_RDWR | flags));
  if (!file.valid() && errno == EACCES) {
    file = save_file::FileDescriptor(::open(target, O_WRONLY | flags));  // a write-only save
  }
  if (!file.valid()) return false;
  const int fd = file.get();
  struct stat old = {};
  if (::fstat(fd, &old) != 0 || !S_ISREG(old.st_mode) || !withinFileSizeLimit(size)) return false;
  if (!reserveRoom(fd, old.st_size, size)) {
    const int error = errno;
    [[maybe_unused]] const int restored = ::ftruncate(fd, old.st_size);
    errno = error;
    return false;
  }
  // From here on a failure may leave the file part new, part old.
  const bool written = termconsole::writeAll(fd, bytes, size) &&
                       ::ftruncate(fd, static_cast<off_t>(size)) == 0 && platform::forceToDisk(fd);
  return file.close() && written;
}

#endif

}  // namespace durable
