// Replacing a file so that a failure never destroys the old one: the new contents go to a
// temporary file of this process's own beside it, are forced to the disk, and only then take the
// old file's name. A symbolic link in the name's place is followed, so the file it names is the
// one replaced and the link stays; a file the process may not write is left alone, as opening it
// for writing would refuse; the new file keeps the old one's mode (and owner and group, where the
// process may give them).
#ifndef DURABLE_FILE_H
#define DURABLE_FILE_H

#include <cstddef>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "write_all.h"
#endif

namespace durable {

// Room for any path the system accepts, and a temporary file's suffix after it.
#ifdef _WIN32
constexpr std::size_t kPathCapacity = MAX_PATH + 32;
#else
constexpr std::size_t kPathCapacity = PATH_MAX + 32;
#endif

// The directory part of `path` ("." when it has none), for creating the temporary file beside it.
inline bool directoryOf(const char* path, char (&directory)[kPathCapacity]) {
  const char* slash = std::strrchr(path, '/');
#ifdef _WIN32
  const char* backslash = std::strrchr(path, '\\');
  if (backslash != nullptr && (slash == nullptr || backslash > slash)) slash = backslash;
#endif
  if (slash == nullptr) return std::snprintf(directory, sizeof directory, ".") > 0;
  const int length = std::snprintf(directory, sizeof directory, "%.*s",
                                   static_cast<int>(slash == path ? 1 : slash - path), path);
  return length > 0 && static_cast<std::size_t>(length) < sizeof directory;
}

#ifdef _WIN32

// Windows refuses MoveFileEx over a read-only file by itself, and has no links in the way of an
// ordinary save, so only the temporary file's name needs care: GetTempFileName creates a new,
// empty file under a name no other file has.
inline bool replaceFile(const char* path, const char* bytes, std::size_t size) {
  char directory[kPathCapacity];
  char temporary[kPathCapacity];
  if (!directoryOf(path, directory) || GetTempFileNameA(directory, "qlm", 0, temporary) == 0) {
    return false;
  }
  // fopen_s rather than fopen, which MSVC deprecates with a warning.
  std::FILE* file = nullptr;
  bool written = fopen_s(&file, temporary, "wb") == 0 && file != nullptr;
  if (written) {
    written = std::fwrite(bytes, 1, size, file) == size && std::fflush(file) == 0 &&
              _commit(_fileno(file)) == 0;
    written = std::fclose(file) == 0 && written;
  }
  if (written &&
      MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
    return true;
  }
  std::remove(temporary);
  return false;
}

#else

// The file a save to `path` replaces: `path` itself, or the file a symbolic link there names, every
// link on the way resolved. False for a dangling link or a loop of links.
inline bool resolveTarget(const char* path, char (&target)[kPathCapacity]) {
  struct stat entry = {};
  if (::lstat(path, &entry) != 0) {
    if (errno != ENOENT) return false;  // a first save: the name itself
  } else if (S_ISLNK(entry.st_mode)) {
    return ::realpath(path, target) != nullptr;  // needs PATH_MAX bytes, which target has
  }
  const int length = std::snprintf(target, sizeof target, "%s", path);
  return length > 0 && static_cast<std::size_t>(length) < sizeof target;
}

// Creates a new file beside `target` under a name that no other file has, "<target>.<process
// id>-<count>.tmp", with the mode 0644 less the umask. O_EXCL: never a file that is already there,
// such as another game's temporary file, and never through a link. Returns the descriptor, or -1.
inline int createTemporary(const char* target, char (&temporary)[kPathCapacity]) {
  static unsigned made = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int length = std::snprintf(temporary, sizeof temporary, "%s.%ld-%u.tmp", target,
                                     static_cast<long>(::getpid()), made++);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof temporary) return -1;
    const int fd = ::open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Gives the new file the old one's owner and group where the process may (a player can give a file
// only to themselves and to a group of their own; the mode they can always give), then its mode:
// after chown, which may clear set-id bits.
inline bool takeOwnerAndMode(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  }
  return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Renames, then forces the directory entry to the disk too, so that a crash right after a save
// finds the new file under the name and not the old one.
inline bool renameOver(const char* from, const char* to) {
  if (std::rename(from, to) != 0) return false;
  char directory[kPathCapacity];
  if (!directoryOf(to, directory)) return true;
  const int fd = ::open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);  // the file itself is already whole: a directory that cannot sync changes nothing
    ::close(fd);
  }
  return true;
}

// Replaces the file `path` names with `size` bytes. Returns true only when the new contents were
// written whole and took the name; otherwise the old file is as it was, and no temporary file of
// this call remains. Temporary files that other processes left are never touched: one may belong
// to a game saving at this moment, here or on another machine sharing the directory.
inline bool replaceFile(const char* path, const char* bytes, std::size_t size) {
  char target[kPathCapacity];
  if (!resolveTarget(path, target)) return false;
  struct stat old = {};
  const bool replacing = ::lstat(target, &old) == 0;
  if (!replacing && errno != ENOENT) return false;
  // Only a regular file is replaced, and only one the process may write: the rename alone would go
  // round the file's own permissions, and would replace a device or a FIFO that a link names.
  if (replacing && (!S_ISREG(old.st_mode) || ::access(target, W_OK) != 0)) return false;

  char temporary[kPathCapacity];
  const int fd = createTemporary(target, temporary);
  if (fd < 0) return false;
  bool written = (!replacing || takeOwnerAndMode(fd, old)) &&
                 termconsole::writeAll(fd, bytes, size) && ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  if (written && renameOver(temporary, target)) return true;
  ::unlink(temporary);
  return false;
}

#endif

}  // namespace durable

#endif  // DURABLE_FILE_H
