// The long game played in-process on the real terminal front end, in a pseudo-terminal: after the
// opening, no key and no stone may allocate, ncurses included, on a palette of 256 colours, in
// direct colour and without colours.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <sstream>
#include <string>

#include "counting_allocator.h"
#include "game_harness.h"
#include "game_in_process.h"
#include "long_game.h"
#include "play_game.h"
#include "pty_child.h"

namespace quelmora::cost {
namespace {

using testing::longGameKeys;

class TerminalAllocation : public ::testing::TestWithParam<const char*> {};

// The child plays and counts while the parent types one key at a time. The parent reads the shared
// tally only when waitForKey has returned, so that a difference between two readings belongs to
// the key typed between them.
TEST_P(TerminalAllocation, NoKeyOrStoneAllocatesAfterTheOpening) {
  const std::vector<std::string> names = longGameKeys();
  ASSERT_GE(testing::countOf(names, "enter"), 40) << "long_game.keys is missing or short";
  if (!seesCAllocations()) {
    std::printf(
        "note: malloc, calloc and realloc are not counted in this build (AddressSanitizer"
        " brings its own allocator); operator new is\n");
  }

  // Has to come before the child is made: only children forked after this call share the tally.
  shareTallyWithChildren();
  testing::GameHarness game;  // a working directory of its own for the saves
  testing::PtyChild child(80, 30, [] {
    useTerminal(GetParam());
    // Started in the child because counting is on only in the process that starts it, and after
    // useTerminal, so that choosing the front end is not counted.
    startCounting();
    const int status = quelmora::playGame();
    stopCounting();
    return status;
  });

  ASSERT_TRUE(child.waitForKey()) << "no menu:\n" << child.output();
  // ESC [ ? 1 h switches the cursor keys to application mode, so whether the opening output holds
  // it decides the form of every arrow typed below.
  const bool keypadTransmit = child.output().find("\x1b[?1h") != std::string::npos;
  child.type(names.at(0));
  ASSERT_TRUE(child.waitForKey()) << "no board:\n" << child.output();

  // Taken once the first key has been answered, so the menu and the first board fall before the
  // baseline.
  const long opening = allocationCount();
  keepStacksAfter(opening);
  std::ostringstream allocatingKeys;
  std::string lastStone;
  for (std::size_t i = 1; i < names.size(); ++i) {
    const long before = allocationCount();
    const std::size_t shownBefore = child.output().size();
    child.type(testing::terminalBytes(names[i], keypadTransmit));
    ASSERT_TRUE(child.waitForKey()) << "key " << i << " (" << names[i] << ") got no answer";
    // Overwritten at each stone, so that after the loop it holds only what the last one made the
    // child show.
    if (names[i] == "enter") lastStone = child.output().substr(shownBefore);
    if (allocationCount() != before) {
      allocatingKeys << " key " << i << " (" << names[i] << "): " << allocationCount() - before;
    }
  }
  ASSERT_EQ(child.finish(), 0) << "the game did not end after its last key";
  EXPECT_NE(lastStone.find("Game Over!"), std::string::npos) << "the last stone did not win";

  // Read after the child has ended, so allocations made between the last key's check and
  // stopCounting are included, though no key is listed for them.
  const long afterOpening = allocationCount() - opening;
  std::printf(
      "allocations on the terminal front end: %ld in the opening, %ld in the %zu keys after"
      " it (%s)\n",
      opening, afterOpening, names.size() - 1, countedWhat());
  EXPECT_EQ(afterOpening, 0) << "allocating keys:" << allocatingKeys.str();
  if (afterOpening != 0) printKeptStacks(stderr);
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalAllocation,
                         ::testing::Values("xterm-256color", "xterm-direct", "vt100"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name;
                           for (const char* c = info.param; *c != '\0'; ++c) {
                             // Test names may not hold a hyphen, so "xterm-256color" becomes
                             // "xterm256color".
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace quelmora::cost
