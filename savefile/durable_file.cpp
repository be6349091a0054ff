// Replacing a file so that a failure never destroys the old one: the new contents go to a
// temporary file of this process's own beside it, are forced to the disk, and only then take the
// old file's name. A symbolic link in the name's place is followed, so the file it names is the
// one replaced and the link stays; a link whose file does not exist yet creates that file, and
// never replaces one that appeared meanwhile. A file the process may not write is left alone, as
// opening it for writing would refuse; the new file keeps the old one's mode (and owner and
// group, where the process may give them). Where the folder takes no new files but the file may
// be written, the file is overwritten in place (overwrite_in_place.cpp).
#include "durable_file.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <utility>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_descriptor.h"
#include "platform_file.h"
#include "write_all.h"
#endif

namespace durable {
namespace {

// Room for any path the system accepts, and a temporary file's suffix after it.
#ifdef _WIN32
constexpr std::size_t kPathCapacity = MAX_PATH + 32;
#else
constexpr std::size_t kPathCapacity = PATH_MAX + 32;
#endif

// The directory part of `path` ("." when it has none), for creating the temporary file beside it.
bool directoryOf(const char* path, char (&directory)[kPathCapacity]) {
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

}  // namespace

#ifdef _WIN32

namespace {

// Whether the last error says that the folder takes no new entries from this process (its access
// list, a write-protected medium) rather than that the disk failed.
bool folderRefuses(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT;
}

}  // namespace

// Windows refuses MoveFileEx over a read-only file by itself, and has no links in the way of an
// ordinary save, so only the temporary file's name needs care: GetTempFileName creates a new,
// empty file under a name no other file has. Where the folder refuses the temporary file or the
// replacement, an existing file the process may write is overwritten in place; a read-only one
// refuses that too.
bool replaceFile(const char* path, const char* bytes, std::size_t size) {
  char directory[kPathCapacity];
  char temporary[kPathCapacity];
  if (!directoryOf(path, directory)) return false;
  // GetTempFileName fails where the folder takes no new file; Wine's names one it could not
  // create, and opening it fails. fopen_s rather than fopen, which MSVC deprecates.
  std::FILE* file = nullptr;
  const bool named = GetTempFileNameA(directory, "qlm", 0, temporary) != 0;
  if (!named || fopen_s(&file, temporary, "wb") != 0 || file == nullptr) {
    const DWORD error = GetLastError();
    if (named) std::remove(temporary);
    return folderRefuses(error) && overwriteInPlace(path, bytes, size);
  }
  bool written = std::fwrite(bytes, 1, size, file) == size && std::fflush(file) == 0 &&
                 _commit(_fileno(file)) == 0;
  written = std::fclose(file) == 0 && written;
  if (written &&
      MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
    return true;
  }
  const DWORD moveError = GetLastError();
  std::remove(temporary);
  return written && folderRefuses(moveError) && overwriteInPlace(path, bytes, size);
}

#else

namespace {

// Most symbolic links followed on the way to the file, as the kernel allows in one path.
constexpr int kMostLinks = 40;

// The file a save to `path` replaces or creates: `path` itself, or the name a symbolic link there
// leads to, every link on the way followed, a relative one from its own directory. `linked` tells
// which. False for a loop of links or a name too long.
bool resolveTarget(const char* path, char (&target)[kPathCapacity], bool& linked) {
  linked = false;
  int length = std::snprintf(target, sizeof target, "%s", path);
  for (int links = 0; links <= kMostLinks; ++links) {
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) return false;
    char next[kPathCapacity];
    const ssize_t read = ::readlink(target, next, sizeof next);
    // EINVAL: no link; ENOENT: nothing there yet, the name a first save creates.
    if (read < 0) return errno == EINVAL || errno == ENOENT;
    if (static_cast<std::size_t>(read) >= sizeof next) return false;
    next[read] = '\0';
    linked = true;
    char directory[kPathCapacity];
    if (next[0] == '/' || !directoryOf(target, directory)) {
      length = std::snprintf(target, sizeof target, "%s", next);
    } else {
      const bool root = std::strcmp(directory, "/") == 0;
      length = std::snprintf(target, sizeof target, "%s/%s", root ? "" : directory, next);
    }
  }
  errno = ELOOP;
  return false;
}

// Creates a new file beside `target` under a name that no other file has, "<target>.<process
// id>-<count>.tmp", with the mode 0644 less the umask. O_EXCL: never a file that is already there,
// such as another game's temporary file, and never through a link. Returns the file, or none
// with errno telling why.
save_file::FileDescriptor createTemporary(const char* target, char (&temporary)[kPathCapacity]) {
  static unsigned made = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int length = std::snprintf(temporary, sizeof temporary, "%s.%ld-%u.tmp", target,
                                     static_cast<long>(::getpid()), made++);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof temporary) {
      errno = ENAMETOOLONG;
      return save_file::FileDescriptor();
    }
    save_file::FileDescriptor file(
        ::open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (file.valid() || errno != EEXIST) return file;
  }
  return save_file::FileDescriptor();
}

// Whether an error creating or renaming a file says that the folder takes no new entries from
// this process (its permissions, a sticky folder, a read-only mount) rather than that the disk
// failed: the file already there may still be written.
bool folderRefuses(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

// Gives the new file the old one's owner and group where the process may (a player can give a file
// only to themselves and to a group of their own; the mode they can always give), then its mode:
// after chown, which may clear set-id bits.
bool takeOwnerAndMode(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  }
  return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Writes `size` bytes to the new file, forces them to the disk and closes it: whether all of that
// succeeded.
bool writeDurably(save_file::FileDescriptor file, const char* bytes, std::size_t size) {
  const bool written =
      termconsole::writeAll(file.get(), bytes, size) && platform::forceToDisk(file.get());
  return file.close() && written;
}

// Forces the entries of the directory that holds `path` to the disk, so that a crash right after
// a save finds the new file under the name and not the old one, or none.
void syncDirectoryOf(const char* path) {
  char directory[kPathCapacity];
  if (!directoryOf(path, directory)) return;
  const save_file::FileDescriptor folder(::open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The file itself is already whole: a directory that cannot sync changes nothing.
  if (folder.valid()) ::fsync(folder.get());
}

// Creates `target` with `size` bytes, exclusively: a file that appeared under the name meanwhile is
// never replaced. The bytes are written to a name of this call's own and then linked under the
// target, so that the target appears whole or not at all; on a file system without hard links the
// target is created and written directly.
bool createExclusively(const char* target, const char* bytes, std::size_t size) {
  char temporary[kPathCapacity];
  save_file::FileDescriptor file = createTemporary(target, temporary);
  if (!file.valid()) return false;
  bool written = writeDurably(std::move(file), bytes, size);
  const bool linked = written && ::link(temporary, target) == 0;
  const int linkError = errno;
  ::unlink(temporary);
  if (linked) {
    syncDirectoryOf(target);
    return true;
  }
  if (!written || (linkError != EPERM && linkError != EOPNOTSUPP)) return false;
  save_file::FileDescriptor direct(
      ::open(target, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!direct.valid()) return false;
  written = writeDurably(std::move(direct), bytes, size);
  if (!written) ::unlink(target);
  syncDirectoryOf(target);
  return written;
}

}  // namespace

// Replaces the file `path` names with `size` bytes. Returns true only when the new contents were
// written whole and took the name; otherwise the old file is as it was (but see overwriteInPlace),
// and no temporary file of this call remains. Temporary files that other processes left are never
// touched: one may belong to a game saving at this moment, here or on another machine sharing the
// directory.
bool replaceFile(const char* path, const char* bytes, std::size_t size) {
  char target[kPathCapacity];
  bool linked = false;
  if (!resolveTarget(path, target, linked)) return false;
  struct stat old = {};
  const bool replacing = ::lstat(target, &old) == 0;
  if (!replacing && errno != ENOENT) return false;
  // A link set up before the first save: what appears under its target meanwhile is not the
  // game's to replace.
  if (!replacing && linked) return createExclusively(target, bytes, size);
  // Only a regular file is replaced, and only one the process may write: the rename alone would go
  // round the file's own permissions, and would replace a device or a FIFO that a link names.
  if (replacing && (!S_ISREG(old.st_mode) || ::access(target, W_OK) != 0)) return false;

  char temporary[kPathCapacity];
  save_file::FileDescriptor file = createTemporary(target, temporary);
  if (!file.valid()) {
    return replacing && folderRefuses(errno) && overwriteInPlace(target, bytes, size);
  }
  const bool owned = !replacing || takeOwnerAndMode(file.get(), old);
  const bool written = owned ? writeDurably(std::move(file), bytes, size) : (file.close(), false);
  const bool renamed = written && std::rename(temporary, target) == 0;
  const int renameError = errno;
  if (renamed) {
    syncDirectoryOf(target);
    return true;
  }
  ::unlink(temporary);
  // A sticky folder lets the player create files but not rename over another user's save.
  return written && replacing && folderRefuses(renameError) &&
         overwriteInPlace(target, bytes, size);
}

#endif

}  // namespace durable
