// Input waits and counts of reads and writes seen from /proc, and unread terminal input from the
// terminal itself.
#include "input_wait.h"

#include <sys/ioctl.h>
#include <sys/syscall.h>

#include <fstream>
#include <iterator>
#include <string>

namespace quelmora::testing {
namespace {

// The calls a program may wait for input in; some architectures (arm64, riscv64) have only the
// newer of each pair.
constexpr long kInputWaits[] = {
    SYS_read,       SYS_readv, SYS_ppoll, SYS_pselect6, SYS_epoll_pwait,
#ifdef SYS_poll
    SYS_poll,
#endif
#ifdef SYS_select
    SYS_select,
#endif
#ifdef SYS_epoll_wait
    SYS_epoll_wait,
#endif
};

// A count of /proc/PID/io by name ("rchar", "syscw"...), or -1 when it cannot be read.
long ioCount(int pid, const std::string& name) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string field;
  long value = 0;
  while (io >> field >> value) {
    if (field == name + ":") return value;
  }
  return -1;
}

// Whether `pid` sleeps (state S), and in which system call: its number, or -1 when the kernel does
// not tell.
bool sleeps(int pid, long& call) {
  const std::string proc = "/proc/" + std::to_string(pid);
  std::ifstream statFile(proc + "/stat");
  const std::string stat(std::istreambuf_iterator<char>(statFile), {});
  // "pid (command) state ...": the command may hold blanks and parentheses.
  const std::size_t afterName = stat.rfind(')');
  if (afterName == std::string::npos || stat.compare(afterName, 3, ") S") != 0) return false;

  std::ifstream syscallFile(proc + "/syscall");
  std::string first;
  call = -1;
  if (!(syscallFile >> first)) return true;
  if (first.find_first_not_of("0123456789") != std::string::npos) return false;  // "running"
  call = std::stol(first);
  return true;
}

}  // namespace

bool sleepsInAnInputWait(int pid) {
  long call = -1;
  if (!sleeps(pid, call)) return false;
  if (call == -1) return true;
  for (long wait : kInputWaits) {
    if (call == wait) return true;
  }
  return false;
}

bool sleepsInAWrite(int pid) {
  long call = -1;
  return sleeps(pid, call) && (call == SYS_write || call == SYS_writev);
}

int unreadInput(int fd) {
  int unread = -1;
  if (ioctl(fd, FIONREAD, &unread) != 0) return -1;
  return unread;
}

long bytesRead(int pid) {
  return ioCount(pid, "rchar");
}

long writeCalls(int pid) {
  return ioCount(pid, "syscw");
}

}  // namespace quelmora::testing
