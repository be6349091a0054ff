// What the processes of a terminal test are doing, read from /proc: which ones run under a
// pane's shell, whether one has ended, and whether the game has read every key sent to it.
#pragma once

#include <string>
#include <vector>

namespace quelmora::terminal_testing {

// Running (not yet ended) descendants of `pid` whose command name is `name`.
std::vector<int> descendantsNamed(int pid, const std::string& name);

// Whether `pid` has ended: gone, or a zombie that nobody has reaped yet.
bool hasEnded(int pid);

// Whether `pid` is stopped (by SIGTSTP, SIGSTOP...).
bool hasStopped(int pid);

// How often `pid` has left the processor so far, all its threads together: each wait it went back
// to after waking, and each time it was put off while it ran (the voluntary and nonvoluntary
// context switches of /proc/PID/task/*/status). -1 when it cannot tell.
long contextSwitches(int pid);

// Bytes typed into the terminal at `ttyPath` and not read yet, or -1 when it cannot tell.
int queuedInput(const std::string& ttyPath);

// Whether `pid` sleeps waiting for input while neither its terminal nor the pane's (`ttyPath`,
// #{pane_tty}) holds unread input: every key sent so far has been read and acted on.
bool waitsForKeyWithNothingQueued(int pid, const std::string& ttyPath);

}  // namespace quelmora::terminal_testing
