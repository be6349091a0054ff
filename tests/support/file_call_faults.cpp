// The stand-ins: defined in the test program, they take the game's calls of link and
// posix_fallocate, which the game's code compiled into the same program binds to, and hand them
// on to the C library's own (the next definition, dlsym's RTLD_NEXT) unless a fault is in force.
#include "file_call_faults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace quelmora::testing {
namespace {

bool appearBeforeLink = false;
std::string appearingBytes;
bool hardLinksRefused = false;
bool reservationRefused = false;

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// Another program's file, created as any program would, without regard for the game.
void putAppearingFile(const char* name) {
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return;
  [[maybe_unused]] const ssize_t written =
      ::write(fd, appearingBytes.data(), appearingBytes.size());
  ::close(fd);
}

}  // namespace

void fileAppearsBeforeLink(const std::string& bytes) {
  appearBeforeLink = true;
  appearingBytes = bytes;
}

void refuseHardLinks() {
  hardLinksRefused = true;
}

void refuseRoomReservation() {
  reservationRefused = true;
}

}  // namespace quelmora::testing

using namespace quelmora::testing;

extern "C" int link(const char* from, const char* to) noexcept {
  if (hardLinksRefused) {
    errno = EPERM;
    return -1;
  }
  if (appearBeforeLink) {
    appearBeforeLink = false;
    putAppearingFile(to);
  }
  static const auto real = next<int (*)(const char*, const char*)>("link");
  return real(from, to);
}

extern "C" int posix_fallocate(int fd, off_t offset, off_t length) {
  if (reservationRefused) return EOPNOTSUPP;
  static const auto real = next<int (*)(int, off_t, off_t)>("posix_fallocate");
  return real(fd, offset, length);
}
