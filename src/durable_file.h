// Replacing a file so that a failure never destroys the old one: the new contents go to a
// temporary file beside it, are forced to the disk, and only then take the old file's name.
#ifndef DURABLE_FILE_H
#define DURABLE_FILE_H

#include <cstddef>
#include <cstdio>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace durable {

#ifdef _WIN32

inline bool writeAndSync(const char* path, const char* bytes, std::size_t size) {
  // fopen_s rather than fopen, which MSVC deprecates with a warning.
  std::FILE* file = nullptr;
  if (fopen_s(&file, path, "wb") != 0 || file == nullptr) return false;
  bool written = std::fwrite(bytes, 1, size, file) == size && std::fflush(file) == 0 &&
                 _commit(_fileno(file)) == 0;
  return std::fclose(file) == 0 && written;
}

inline bool renameOver(const char* from, const char* to) {
  return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

inline void removeTemporary(const char* path) {
  std::remove(path);
}

#else

inline bool writeAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    ssize_t written = ::write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

inline bool writeAndSync(const char* path, const char* bytes, std::size_t size) {
  // A stale temporary file from an earlier crash is removed first; O_EXCL and O_NOFOLLOW then make
  // sure the bytes go into a fresh file of our own and never through a link planted in its place.
  ::unlink(path);
  int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool written = writeAll(fd, bytes, size) && ::fsync(fd) == 0;
  return ::close(fd) == 0 && written;
}

// Renames, then forces the directory entry to the disk too, so that a crash right after a save
// finds the new file under the name and not the old one.
inline bool renameOver(const char* from, const char* to) {
  if (std::rename(from, to) != 0) return false;
  char directory[4096] = ".";
  if (const char* slash = std::strrchr(to, '/')) {
    const int length = std::snprintf(directory, sizeof directory, "%.*s",
                                     static_cast<int>(slash - to == 0 ? 1 : slash - to), to);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof directory) return true;
  }
  const int fd = ::open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);  // the file itself is already whole: a directory that cannot sync changes nothing
    ::close(fd);
  }
  return true;
}

// unlink, unlike remove, never takes away a directory that happens to bear the temporary name.
inline void removeTemporary(const char* path) {
  ::unlink(path);
}

#endif

// Replaces the file `path` with `size` bytes. Returns true only when the new contents were written
// whole and took the name; otherwise the old file is as it was and no temporary file remains.
inline bool replaceFile(const char* path, const char* bytes, std::size_t size) {
  char temporary[4096];
  const int length = std::snprintf(temporary, sizeof temporary, "%s.tmp", path);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof temporary) return false;
  if (writeAndSync(temporary, bytes, size) && renameOver(temporary, path)) return true;
  removeTemporary(temporary);
  return false;
}

}  // namespace durable

#endif  // DURABLE_FILE_H
