// How each disk fault is made. The process is root, whose writes no permission bits refuse, so a
// directory or a file refuses writes only once the process runs as "nobody"; a full disk is a
// one-page tmpfs in a private mount namespace, or, where mounting is not allowed, a file size
// limit; a read-only file system is a tmpfs there, mounted again read-only.
#include "disk_faults.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace quelmora::testing {
namespace {

constexpr char kSaveFileName[] = "gameData.txt";
// Smaller than any save file, so the first write is cut short and the second fails.
constexpr rlim_t kFileSizeLimit = 64;

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

void putPreviousSave(const std::string& bytes) {
  if (bytes.empty()) return;
  std::ofstream out(kSaveFileName, std::ios::binary);
  out << bytes;
  if (!out.flush()) fail("cannot write the previous save");
}

std::string refuseWrites(const std::string& previousSave) {
  if (std::string whyNot = nobodyUnavailable(); !whyNot.empty()) return "unavailable: " + whyNot;
  putPreviousSave(previousSave);
  if (::chmod(".", 0555) != 0) fail("chmod");
  becomeNobody();
  // Prove the fault is real before the game relies on it.
  const int probe = ::open("probe", O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (probe >= 0) {
    ::close(probe);
    ::unlink("probe");
    throw std::runtime_error("the directory still takes new files");
  }
  return "permission bits 0555 on the directory, the game running as nobody";
}

std::string limitFileSize(const std::string& previousSave) {
  putPreviousSave(previousSave);
  // Past the limit the kernel sends SIGXFSZ, which would end the process; ignored, write() fails
  // with EFBIG instead, as on a disk that fills up.
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit = {kFileSizeLimit, kFileSizeLimit};
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) fail("setrlimit");
  return "RLIMIT_FSIZE of " + std::to_string(kFileSizeLimit) +
         " bytes with SIGXFSZ ignored (a short write, then EFBIG)";
}

std::string fillDiskWithSave(const std::string& previousSave) {
  const std::string whyNot = mountTmpfs(::sysconf(_SC_PAGESIZE));
  if (!whyNot.empty()) return limitFileSize(previousSave) + "; no tmpfs here (" + whyNot + ")";
  if (previousSave.empty())
    throw std::runtime_error("a full disk needs a previous save to fill it");
  putPreviousSave(previousSave);
  struct statvfs disk = {};
  if (::statvfs(".", &disk) != 0) fail("statvfs");
  if (disk.f_bavail != 0) throw std::runtime_error("the tmpfs still has room");
  return "a one-page tmpfs in a private mount namespace, filled by the previous save (ENOSPC)";
}

// The previous save, write-protected by its owner, the player; the directory is the player's too,
// so that only the file's own mode stands in the way of a save.
std::string protectFile(const std::string& previousSave) {
  if (std::string whyNot = nobodyUnavailable(); !whyNot.empty()) return "unavailable: " + whyNot;
  putPreviousSave(previousSave);
  if (::chown(kSaveFileName, nobodyUser(), nobodyGroup()) != 0) fail("chown");
  if (::chmod(kSaveFileName, 0444) != 0) fail("chmod");
  playAsNobody();
  const int probe = ::open(kSaveFileName, O_WRONLY);
  if (probe >= 0) {
    ::close(probe);
    throw std::runtime_error("the save file still opens for writing");
  }
  return "mode 0444 on the player's own save in the player's own directory, the game as nobody";
}

// A small tmpfs with the previous save on it, then mounted again read-only.
std::string mountReadOnly(const std::string& previousSave) {
  const std::string whyNot = mountTmpfs(64 * 1024);
  if (!whyNot.empty()) return "unavailable: " + whyNot;
  putPreviousSave(previousSave);
  const std::string directory = std::filesystem::current_path().string();
  if (::mount(nullptr, directory.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
              nullptr) != 0) {
    fail("remounting the tmpfs read-only");
  }
  const int probe = ::open("probe", O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (probe >= 0 || errno != EROFS) throw std::runtime_error("the tmpfs still takes new files");
  return "a tmpfs in a private mount namespace, remounted read-only (EROFS)";
}

}  // namespace

uid_t nobodyUser() {
  const passwd* nobody = ::getpwnam("nobody");
  return nobody != nullptr ? nobody->pw_uid : 65534;
}

gid_t nobodyGroup() {
  const passwd* nobody = ::getpwnam("nobody");
  return nobody != nullptr ? nobody->pw_gid : 65534;
}

std::string nobodyUnavailable() {
  return ::geteuid() == 0 ? "" : "plays as the user nobody, which only root can become";
}

void becomeNobody() {
  if (::setgroups(0, nullptr) != 0 || ::setgid(nobodyGroup()) != 0 || ::setuid(nobodyUser()) != 0) {
    fail("cannot drop to the user nobody");
  }
}

namespace {

// Enters a mount namespace of the process's own, whose mounts never propagate back into the
// test's. Returns an empty string, or why this machine does not allow it.
std::string privateMountNamespace() {
  if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return std::string("making / private: ") + std::strerror(errno);
  }
  return "";
}

}  // namespace

std::string mountTmpfs(long bytes) {
  const std::string directory = std::filesystem::current_path().string();
  if (std::string whyNot = privateMountNamespace(); !whyNot.empty()) return whyNot;
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
  if (::mount("tmpfs", directory.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    return std::string("mount tmpfs: ") + std::strerror(errno);
  }
  // The process still stands in the directory under the mount; step onto the tmpfs.
  if (::chdir(directory.c_str()) != 0) fail("chdir onto the tmpfs");
  return "";
}

void fillDisk(const char* name) {
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) fail(std::string("cannot create ") + name);
  const std::string page(4096, 'f');
  ssize_t written = 0;
  while ((written = ::write(fd, page.data(), page.size())) > 0) {
  }
  const int error = errno;
  ::close(fd);
  errno = error;
  if (written == 0 || error != ENOSPC) fail(std::string("filling the disk with ") + name);
}

std::string mountReadOnlyWithWritableFile(const char* name) {
  const std::string directory = std::filesystem::current_path().string();
  if (std::string whyNot = privateMountNamespace(); !whyNot.empty()) return whyNot;
  // The file on itself first; then the directory with it (MS_REC), and only the directory's own
  // mount made read-only.
  const char* here = directory.c_str();
  const bool mounted =
      ::mount(name, name, nullptr, MS_BIND, nullptr) == 0 &&
      ::mount(here, here, nullptr, MS_BIND | MS_REC, nullptr) == 0 &&
      ::mount(nullptr, here, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  if (!mounted) fail("bind mounts");
  if (::chdir(directory.c_str()) != 0) fail("chdir onto the read-only mount");
  const int probe = ::open("probe", O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (probe >= 0 || errno != EROFS) throw std::runtime_error("the directory still takes new files");
  return "";
}

void playAsNobody() {
  if (::chown(".", nobodyUser(), nobodyGroup()) != 0) fail("giving the directory to nobody");
  becomeNobody();
}

std::string breakDisk(DiskFault fault, const std::string& previousSave) {
  switch (fault) {
    case DiskFault::kNone:
      putPreviousSave(previousSave);
      return "none";
    case DiskFault::kDirectoryRefusesWrites:
      return refuseWrites(previousSave);
    case DiskFault::kSaveNameIsDirectory:
      if (!previousSave.empty())
        throw std::runtime_error("the save's name is taken by a directory");
      if (::mkdir(kSaveFileName, 0755) != 0) fail("mkdir");
      return "a directory named gameData.txt (no regular file to replace)";
    case DiskFault::kDiskFull:
      return fillDiskWithSave(previousSave);
    case DiskFault::kFileSizeLimit:
      return limitFileSize(previousSave);
    case DiskFault::kFileWriteProtected:
      return protectFile(previousSave);
    case DiskFault::kReadOnlyFileSystem:
      return mountReadOnly(previousSave);
  }
  throw std::runtime_error("unknown disk fault");
}

}  // namespace quelmora::testing
