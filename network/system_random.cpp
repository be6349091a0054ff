// The system's random source.
#include "system_random.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>

#include "join_code.h"

namespace quelmora::network {
namespace {

constexpr char kRandomDevice[] = "/dev/urandom";

bool fromDevice(std::uint8_t* bytes, std::size_t size) {
  const int fd = open(kRandomDevice, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = read(fd, bytes + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  return got == size;
}

}  // namespace

bool systemRandom(std::uint8_t* bytes, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = getrandom(bytes + got, size - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno == ENOSYS && fromDevice(bytes + got, size - got);
    got += static_cast<std::size_t>(n);
  }
  return true;
}

std::string newJoinCode() {
  std::uint8_t random[kGeneratedCodeRandomBytes] = {};
  if (!systemRandom(random, sizeof random)) return {};
  return joinCodeFromRandom(random);
}

}  // namespace quelmora::network
