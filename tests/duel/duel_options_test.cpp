// quelmora-duel's command line: what each form gives, and a clear word naming a bad argument.
#include "duel_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace quelmora::duel {
namespace {

// Takes the words by value so the program name can be put in front, where argv holds it: parse({})
// passes a count of 1. No null pointer follows the last word, so the parser must go by the count.
DuelCommand parse(std::vector<const char*> words) {
  words.insert(words.begin(), "quelmora-duel");
  return parseCommandLine(static_cast<int>(words.size()), words.data());
}

TEST(DuelOptions, HostTakesEveryOptionInEitherForm) {
  const DuelCommand command =
      parse({"host", "--port", "0", "--listen=127.0.0.1", "--code", "ABCD-2345", "--side=2"});
  ASSERT_EQ(command.action, DuelCommand::Action::kHost);
  EXPECT_EQ(command.host.port, 0);
  EXPECT_EQ(command.host.listen, "127.0.0.1");
  EXPECT_EQ(command.host.code, "ABCD-2345");
  EXPECT_EQ(command.host.side, 2);
}

TEST(DuelOptions, HostDefaultsToTheFixedPortEveryAddressAndSideOne) {
  const DuelCommand command = parse({"host"});
  ASSERT_EQ(command.action, DuelCommand::Action::kHost);
  EXPECT_EQ(command.host.port, 47019);
  EXPECT_EQ(command.host.listen, "");
  EXPECT_EQ(command.host.code, "");
  EXPECT_EQ(command.host.side, 1);
}

TEST(DuelOptions, JoinTakesHostPortAndCode) {
  // The brackets keep the colons of an IPv6 address apart from the one before the port, and are
  // gone from the host. The code comes back in the case it was typed.
  const DuelCommand command = parse({"join", "[::1]:5000", "abcd-efgh"});
  ASSERT_EQ(command.action, DuelCommand::Action::kJoin);
  EXPECT_EQ(command.join.host, "::1");
  EXPECT_EQ(command.join.port, 5000);
  EXPECT_EQ(command.join.code, "abcd-efgh");
  EXPECT_EQ(parse({"join", "example.org", "abcd-efgh"}).join.port, 47019);
}

struct Misuse {
  std::vector<const char*> words;
  const char* named;  // what the message must name
};

TEST(DuelOptions, MisuseNamesTheBadArgument) {
  const std::vector<Misuse> cases = {
      {{}, "host or join"},
      {{"play"}, "'play'"},
      {{"host", "--port", "65536"}, "'65536'"},
      {{"host", "--side", "3"}, "'3'"},
      {{"host", "--code", "abc"}, "'abc'"},
      {{"host", "--code", "has space!"}, "'has space!'"},
      {{"host", "--colour", "red"}, "'--colour'"},
      {{"host", "--port"}, "'--port' needs a value"},
      {{"join", "127.0.0.1"}, "join needs"},
      {{"join", "127.0.0.1:0", "abcd-efgh"}, "'127.0.0.1:0'"},
  };
  for (const Misuse& misuse : cases) {
    const DuelCommand command = parse(misuse.words);
    EXPECT_EQ(command.action, DuelCommand::Action::kMisuse) << misuse.named;
    // A substring search, so the rest of the message may be reworded freely. The case 65536 is one
    // above the highest TCP port, 65535.
    EXPECT_NE(command.misuse.find(misuse.named), std::string::npos) << command.misuse;
  }
}

TEST(DuelOptions, HelpAndVersionWinWherevertheyStand) {
  // Here help follows a complete host command and still decides the action.
  EXPECT_EQ(parse({"host", "--help"}).action, DuelCommand::Action::kHelp);
  EXPECT_EQ(parse({"--version"}).action, DuelCommand::Action::kVersion);
}

}  // namespace
}  // namespace quelmora::duel
