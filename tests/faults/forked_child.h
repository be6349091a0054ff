// Runs part of a test in a forked child, so that it can give up privileges, enter a mount
// namespace of its own or lower its limits without touching the test process, and hands back
// what the child reports.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace quelmora::testing {

// Named facts a child hands back: text in, text out, any bytes allowed.
using ChildReport = std::map<std::string, std::string>;

// Runs `body` in a child process and returns its report. An exception in the child comes back as
// the single entry "error". Throws std::runtime_error when the child dies without reporting.
ChildReport runInChild(const std::function<ChildReport()>& body);

}  // namespace quelmora::testing
