// quelmora-solo's command line: --help and --version on standard output with status 0 (1 when
// they cannot be written), and for anything it does not know a line naming it and one of usage on
// standard error with status 2, before it touches the terminal (standard input here is no
// terminal at all).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "child_process.h"

namespace quelmora::terminal_testing {
namespace {

constexpr char kUsage[] =
    "usage: quelmora-solo [--level easy|normal|hard|expert] [--computer 1|2|both] [--delay MS] "
    "[--seed N]\n";

ChildResult runSolo(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), QUELMORA_SOLO_BINARY);
  return runChild(arguments);
}

TEST(SoloCommandLine, HelpShowsTheUsageAndTheOptions) {
  const ChildResult result = runSolo({"--help"});
  EXPECT_TRUE(result.exited && result.status == 0);
  EXPECT_EQ(result.output.rfind(kUsage, 0), 0u) << result.output;
  for (const char* option : {"--level", "--computer", "--delay", "--seed", "--help", "--version"}) {
    EXPECT_NE(result.output.find(std::string("  ") + option), std::string::npos) << option;
  }
  EXPECT_EQ(result.errors, "");
}

TEST(SoloCommandLine, VersionIsTheProjectsVersion) {
  const ChildResult result = runSolo({"--version"});
  EXPECT_TRUE(result.exited && result.status == 0);
  EXPECT_EQ(result.output, std::string("quelmora-solo ") + QUELMORA_VERSION + "\n");
  EXPECT_EQ(result.errors, "");
}

// Each answer names the argument it could not take, then gives the usage line.
TEST(SoloCommandLine, AnythingElseItDoesNotKnowIsNamedBeforeTheUsageAndGetsStatusTwo) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> misuses = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--level", "insane"}, "'insane' is no level: easy, normal, hard or expert"},
      {{"--level"}, "'--level' needs a value"},
      {{"--computer", "3"}, "'3' is no side for the computer: 1, 2 or both"},
      {{"--delay", "60001"}, "'60001' is no delay: 0 to 60000 milliseconds"},
      {{"--delay", "-5"}, "'-5' is no delay: 0 to 60000 milliseconds"},
      {{"--seed", "-1"}, "'-1' is no seed: 0 to 18446744073709551615"},
      {{"--seed", "x"}, "'x' is no seed: 0 to 18446744073709551615"},
      {{"--seed=18446744073709551616"},
       "'18446744073709551616' is no seed: 0 to 18446744073709551615"},
      {{"extra"}, "unknown option 'extra'"},
      {{"--level=Hard"}, "'Hard' is no level: easy, normal, hard or expert"},
  };
  for (const auto& [arguments, why] : misuses) {
    const ChildResult result = runSolo(arguments);
    EXPECT_TRUE(result.exited && result.status == 2) << arguments.front();
    EXPECT_EQ(result.errors, "quelmora-solo: " + why + "\n" + kUsage) << arguments.front();
    EXPECT_EQ(result.output, "") << arguments.front();
  }
}

// Its lines on standard error carry its own name: here, with no terminal to play on.
TEST(SoloCommandLine, MessagesCarryTheProgramsOwnName) {
  const ChildResult result = runSolo({});
  EXPECT_TRUE(result.exited && result.status == 1);
  EXPECT_EQ(result.errors, "quelmora-solo: standard input and output must be a terminal\n");
}

// Help and version into a full disk: the failed write is said, and the status is not 0.
TEST(SoloCommandLine, HelpAndVersionReportAFailedWrite) {
  for (const char* option : {"--help", "--version"}) {
    const ChildResult result = runChild(
        {"/bin/sh", "-c", std::string(QUELMORA_SOLO_BINARY) + " " + option + " >/dev/full"});
    EXPECT_TRUE(result.exited && result.status == 1) << option;
    EXPECT_EQ(result.errors,
              "quelmora-solo: cannot write to standard output: No space left on device\n")
        << option;
  }
}

}  // namespace
}  // namespace quelmora::terminal_testing
