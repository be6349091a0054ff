// How each disk fault is made. The process is root, whose writes no permission bits refuse, so a
// directory refuses writes only once the process runs as "nobody"; a full disk is a one-page tmpfs
// in a private mount namespace, or, where mounting is not allowed, a file size limit.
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

void becomeNobody() {
  const passwd* nobody = ::getpwnam("nobody");
  const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
  const gid_t gid = nobody != nullptr ? nobody->pw_gid : 65534;
  if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
    fail("cannot drop to the user nobody");
  }
}

std::string refuseWrites(const std::string& previousSave) {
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

// Mounts a tmpfs of one page over the working directory, visible to this process only. Returns
// an empty string on success, else why it could not.
std::string mountOnePageTmpfs() {
  const std::string directory = std::filesystem::current_path().string();
  if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
  // Keeps the mount below from propagating back into the test's own namespace.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return std::string("making / private: ") + std::strerror(errno);
  }
  const std::string options = "size=" + std::to_string(::sysconf(_SC_PAGESIZE)) + ",mode=0777";
  if (::mount("tmpfs", directory.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    return std::string("mount tmpfs: ") + std::strerror(errno);
  }
  // The process still stands in the directory under the mount; step onto the tmpfs.
  if (::chdir(directory.c_str()) != 0) fail("chdir onto the tmpfs");
  return "";
}

std::string fillDisk(const std::string& previousSave) {
  const std::string whyNot = mountOnePageTmpfs();
  if (!whyNot.empty()) return limitFileSize(previousSave) + "; no tmpfs here (" + whyNot + ")";
  if (previousSave.empty())
    throw std::runtime_error("a full disk needs a previous save to fill it");
  putPreviousSave(previousSave);
  struct statvfs disk = {};
  if (::statvfs(".", &disk) != 0) fail("statvfs");
  if (disk.f_bavail != 0) throw std::runtime_error("the tmpfs still has room");
  return "a one-page tmpfs in a private mount namespace, filled by the previous save (ENOSPC)";
}

}  // namespace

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
      return "a directory named gameData.txt (rename fails with EISDIR)";
    case DiskFault::kDiskFull:
      return fillDisk(previousSave);
    case DiskFault::kFileSizeLimit:
      return limitFileSize(previousSave);
  }
  throw std::runtime_error("unknown disk fault");
}

}  // namespace quelmora::testing
