"""A program run in a pseudo-terminal of its own, driven the way a person at a terminal would.

The driver knows when the program waits for a key, instead of guessing from quiet: the program
has read every byte typed so far (its count of bytes read has grown by as many), it sleeps in one
of the calls a program waits for input in, whichever it uses, and the terminal has no output left
to collect. Like a terminal, it answers the program's cursor position requests.
"""

import fcntl
import os
import select
import struct
import subprocess
import termios
import time

from terminal_cursor import TerminalCursor

# The system calls a program may wait for input in.
_INPUT_WAITS = ("read", "readv", "poll", "ppoll", "select", "pselect6", "epoll_wait", "epoll_pwait")


def _input_wait_numbers():
    """The numbers of the calls in _INPUT_WAITS on this machine, from its <sys/syscall.h>.

    They differ between architectures (read is 0 on x86-64, 63 on arm64), and some architectures
    have only the newer call of a pair, so they are taken from the compiler the game is built with.
    """
    compiler = os.environ.get("CXX", "c++")
    macros = subprocess.run([compiler, "-dM", "-E", "-x", "c++", "-include", "sys/syscall.h",
                             os.devnull], capture_output=True, text=True, check=True).stdout
    prefix = "__NR_"
    numbers = set()
    for line in macros.splitlines():
        words = line.split()  # "#define __NR_read 0"
        if len(words) == 3 and words[1].startswith(prefix) and words[2].isdigit():
            if words[1][len(prefix):] in _INPUT_WAITS:
                numbers.add(int(words[2]))
    return numbers


_INPUT_WAIT_NUMBERS = _input_wait_numbers()


class PtySession:
    def __init__(self, argv, env, cwd, columns, rows, ambiguous_wide=False):
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        # posix_spawn, not fork: a forked copy of this driver would cost the program's CPU time
        # several milliseconds before it even starts. As a new session's first terminal, the
        # opened slave becomes the program's controlling terminal, as in a real login.
        actions = [(os.POSIX_SPAWN_OPEN, 0, os.ttyname(self.slave), os.O_RDWR, 0),
                   (os.POSIX_SPAWN_DUP2, 0, 1), (os.POSIX_SPAWN_DUP2, 0, 2),
                   (os.POSIX_SPAWN_CLOSE, self.master), (os.POSIX_SPAWN_CLOSE, self.slave)]
        here = os.getcwd()
        os.chdir(cwd)  # posix_spawn has no working directory of its own to give
        try:
            self.started = time.monotonic()
            self.pid = os.posix_spawn(argv[0], argv, env, file_actions=actions, setsid=True)
        finally:
            os.chdir(here)
        # Answers cursor position requests as a terminal that draws East Asian ambiguous
        # characters one column wide, or two with `ambiguous_wide`.
        self.cursor = TerminalCursor(columns, rows, ambiguous_wide)
        self.output = bytearray()
        self._writes_before = 0  # the program's count of write calls when the last keys went in
        self.last_writes = None  # write calls the program made for the last keys (or the start)
        self.expected_reads = 0  # the program's count of bytes read once it has read all typed
        self.last_output_at = None  # time.monotonic() of the newest byte collected
        self.status = None
        self.rusage = None
        # The peak resident size of the program itself, in KiB, as last seen while it waited. The
        # rusage of the child would also count the memory of this driver it was spawned from.
        self.peak_rss_kib = 0

    def type(self, keys):
        # The terminal hands typed bytes on to the program a little later: sampled now, the
        # program's count tells when it has really taken them.
        self.expected_reads = self._bytes_read() + len(keys)
        self._writes_before = self._io("syscw")
        os.write(self.master, keys)

    def wait_for_key(self, timeout=10.0):
        """Collects output until the program waits for the next key or has ended.

        Returns the bytes that arrived since the last call.
        """
        start = len(self.output)
        deadline = time.monotonic() + timeout
        settled = 0
        while time.monotonic() < deadline:
            if self._collect(0.002):
                settled = 0
                continue
            if self._ended():
                self._collect(0)
                self.last_writes = None  # no longer to be read
                break
            # Twice in a row, so that a program just woken by the last key is not taken for
            # one that is waiting again.
            settled = settled + 1 if self._waiting() else 0
            if settled == 2:
                self._note_peak_memory()
                self.last_writes = self._io("syscw") - self._writes_before
                break
        else:
            raise TimeoutError("the program neither waited for a key nor ended")
        return bytes(self.output[start:])

    def finish(self, timeout=10.0):
        """Waits for the program to end; returns its exit status and resource usage."""
        deadline = time.monotonic() + timeout
        while not self._ended():
            if time.monotonic() > deadline:
                os.kill(self.pid, 9)
                raise TimeoutError("the program did not end")
            self._collect(0.005)
        self._collect(0)
        os.close(self.master)
        os.close(self.slave)
        return self.status, self.rusage

    def _collect(self, timeout):
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return False
        try:
            chunk = os.read(self.master, 65536)
        except OSError:
            return False
        self.output += chunk
        self.last_output_at = time.monotonic()
        replies = self.cursor.feed(chunk)
        if replies:
            os.write(self.master, replies)
        return bool(chunk)

    def _ended(self):
        if self.status is None:
            pid, status, rusage = os.wait4(self.pid, os.WNOHANG)
            if pid == 0:
                return False
            self.status, self.rusage = status, rusage
        return True

    def _note_peak_memory(self):
        try:
            with open(f"/proc/{self.pid}/status") as status:
                for line in status:
                    if line.startswith("VmHWM:"):
                        self.peak_rss_kib = max(self.peak_rss_kib, int(line.split()[1]))
        except OSError:
            pass

    def _bytes_read(self):
        return self._io("rchar")

    def _io(self, field):
        """A count of the program's /proc/PID/io: rchar (bytes read), syscw (write calls)..."""
        try:
            with open(f"/proc/{self.pid}/io") as io:
                for line in io:
                    name, value = line.split(":")
                    if name == field:
                        return int(value)
        except (OSError, ValueError):
            pass
        return 0

    def _waiting(self):
        if self._bytes_read() < self.expected_reads:
            return False
        unread = struct.unpack("i", fcntl.ioctl(self.slave, termios.FIONREAD, b"\0\0\0\0"))[0]
        if unread != 0:
            return False
        try:
            with open(f"/proc/{self.pid}/stat") as stat:
                state = stat.read().rsplit(")", 1)[1].split()[0]
            with open(f"/proc/{self.pid}/syscall") as syscall:
                number = syscall.read().split()[0]
        except OSError:
            return False
        return state == "S" and number.isdigit() and int(number) in _INPUT_WAIT_NUMBERS
