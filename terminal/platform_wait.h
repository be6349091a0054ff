// The key loop's wait for descriptors and signals at once, the one part of the terminal front end
// that differs between systems. Where the system has ppoll(2), the recorded signals stay blocked
// from before the look at the record until ppoll lets them in for the wait alone. Elsewhere
// (QUELMORA_PORTABLE_POSIX, macOS) the handlers also write a byte to a pipe of the wait's own, and
// poll(2) watches that pipe with the descriptors: a signal that comes between the look and the
// wait has already made the pipe readable, so it wakes the wait at once.
#pragma once

#include <poll.h>
#include <signal.h>
#include <time.h>

namespace termconsole::platform_wait {

// Makes what the wait needs (the pipe, where it takes one) before any handler is installed. False
// with errno set when it cannot.
bool prepare();
// Gives back what `prepare` made, after the handlers are gone.
void release();

// Tells the wait under way, or the next one, that a signal has been recorded. For the recording
// handlers: async-signal-safe, and errno is as it was.
void signalRecorded();

// Waits like poll(2) for the `count` descriptors of `fds`, at most `timeout` (nullptr: without
// limit), unless `pending()` says a signal is recorded or one of `recorded` arrives meanwhile: -1
// with errno EINTR then. The signals of `recorded` are let in while it waits even when they were
// blocked; the signal mask is as it was on return.
int waitFor(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t& recorded,
            bool (*pending)());

}  // namespace termconsole::platform_wait
