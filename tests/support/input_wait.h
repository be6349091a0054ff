// Whether a program waits for input: it sleeps in one of the system calls a program waits for
// input in, whichever it uses, on whatever architecture the tests are built for; whether it waits
// for a terminal to take its output; and what it has read and written so far. The pseudo-terminal
// driver and the tests in tmux both ask it, each with its own way of knowing that nothing typed is
// left unread.
#pragma once

namespace quelmora::testing {

// Whether `pid` sleeps (state S) in read, readv, poll, ppoll, select, pselect6, epoll_wait or
// epoll_pwait, told by /proc/PID/syscall against this architecture's numbers from
// <sys/syscall.h>. A kernel that does not tell the call counts sleeping alone.
bool sleepsInAnInputWait(int pid);

// Whether `pid` sleeps in write or writev: its output is not being taken.
bool sleepsInAWrite(int pid);

// The bytes typed into the terminal open as `fd` and not read yet, or -1 when it cannot tell.
int unreadInput(int fd);

// How many bytes `pid` has read so far, from files and terminals alike (/proc/PID/io's rchar), or
// -1 when it cannot tell.
long bytesRead(int pid);

// How many write calls `pid` has made so far, to any file (/proc/PID/io's syscw), or -1 when it
// cannot tell.
long writeCalls(int pid);

}  // namespace quelmora::testing
