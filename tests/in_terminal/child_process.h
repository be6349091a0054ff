// Runs a program to its end, with standard input from a file, and hands back what it wrote and
// how it ended; or starts one and leaves it running with pipes to it. The terminal tests use them
// for tmux commands and clients and for starting the game without a terminal.
#pragma once

#include <string>
#include <vector>

namespace quelmora::terminal_testing {

struct ChildResult {
  bool exited = false;  // ended by exit or return: `status` holds the exit status
  int status = -1;
  int signal = 0;      // the signal that ended it, when it did not exit
  std::string output;  // standard output
  std::string errors;  // standard error
};

// Runs `arguments` (the program is looked up in PATH) with standard input from `inputPath`, the
// environment of this process less the variables named in `unset`, and waits for it.
ChildResult runChild(const std::vector<std::string>& arguments,
                     const std::string& inputPath = "/dev/null",
                     const std::vector<std::string>& unset = {});

// Whether `program` is an executable file in a directory of PATH.
bool onPath(const std::string& program);

// A program left running, with pipes to its standard input and from its standard output and error.
struct RunningChild {
  int pid = -1;
  int input = -1;   // written by this process
  int output = -1;  // read by this process
  int errors = -1;  // read by this process, and never blocks: what the program said went wrong
};

// Starts `arguments` as runChild does.
RunningChild startChild(const std::vector<std::string>& arguments,
                        const std::vector<std::string>& unset = {});

// How a child that has ended ended ("exited with status 1", "killed by signal 9"), or "still
// running"; reaps it when it has ended.
std::string childEnding(int pid);

}  // namespace quelmora::terminal_testing
