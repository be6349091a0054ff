// quelmora-solo's command line: --help and --version on standard output with status 0, and one
// line of usage on standard error with status 2 for anything it does not know, before it touches
// the terminal (standard input here is no terminal at all).
#include <gtest/gtest.h>

#include <string>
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

TEST(SoloCommandLine, AnythingElseItDoesNotKnowGetsOneLineOfUsageAndStatusTwo) {
  const std::vector<std::vector<std::string>> misuses = {
      {"--bogus"},         {"--level", "insane"}, {"--level"},
      {"--computer", "3"}, {"--delay", "60001"},  {"--delay", "-5"},
      {"--seed", "-1"},    {"--seed", "x"},       {"--seed=18446744073709551616"},
      {"extra"},           {"--level=Hard"},
  };
  for (const auto& arguments : misuses) {
    const ChildResult result = runSolo(arguments);
    EXPECT_TRUE(result.exited && result.status == 2) << arguments.front();
    EXPECT_EQ(result.errors, kUsage) << arguments.front();
    EXPECT_EQ(result.output, "") << arguments.front();
  }
}

}  // namespace
}  // namespace quelmora::terminal_testing
