// The long game played in-process on the scripted back end: after the opening, no key and no
// stone may allocate.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "counting_allocator.h"
#include "game_harness.h"
#include "game_in_process.h"
#include "long_game.h"
#include "screen_model.h"

namespace quelmora::cost {
namespace {

using termconsole::CellKind;
using termconsole::ScreenModel;
using testing::countOf;
using testing::longGameKeys;

// "┌", "○" and "×" as GBK pairs, lead byte high.
constexpr unsigned kTopLeftCorner = 0xA9B0;
constexpr unsigned kStoneOfPlayer1 = 0xA1F0;
constexpr unsigned kStoneOfPlayer2 = 0xA1C1;

bool showsBoard(const ScreenModel& screen) {
  return screen.cell(0, 0).kind == CellKind::Lead && screen.cell(0, 0).code == kTopLeftCorner;
}

int stonesOnBoard(const ScreenModel& screen) {
  int stones = 0;
  for (int y = 0; y < 23; ++y) {
    for (int x = 0; x < screen.columns(); ++x) {
      const auto& cell = screen.cell(x, y);
      if (cell.kind == CellKind::Lead &&
          (cell.code == kStoneOfPlayer1 || cell.code == kStoneOfPlayer2)) {
        ++stones;
      }
    }
  }
  return stones;
}

// Kept where the optimiser cannot prove them unused, so that no allocation below is elided.
void* volatile keptBlocks[8];

// A zero from the test below means something only if every way of allocating is counted.
TEST(ScriptedAllocation, EveryFormOfAllocationIsCounted) {
  startCounting();
  keptBlocks[0] = new int(1);
  keptBlocks[1] = new int[4];
  keptBlocks[2] = new (std::nothrow) long(2);
  keptBlocks[3] = new (std::align_val_t{64}) char[64];
  keptBlocks[4] = std::malloc(16);
  keptBlocks[5] = std::calloc(2, 16);
  keptBlocks[6] = std::realloc(keptBlocks[5], 4096);
  stopCounting();
  EXPECT_EQ(allocationCount(), seesCAllocations() ? 7 : 4);
  delete static_cast<int*>(keptBlocks[0]);
  delete[] static_cast<int*>(keptBlocks[1]);
  delete static_cast<long*>(keptBlocks[2]);
  operator delete[](keptBlocks[3], std::align_val_t{64});
  std::free(keptBlocks[4]);
  std::free(keptBlocks[6]);
}

TEST(ScriptedAllocation, NoKeyOrStoneAllocatesAfterTheOpening) {
  const std::vector<std::string> names = longGameKeys();
  ASSERT_GE(countOf(names, "enter"), 40) << "long_game.keys is missing or short";

  testing::GameHarness game;
  for (const std::string& name : names) game.keys().then(keyCodesOf(name));
  bool opened = false;
  // Counting starts at the first present that shows the board: the next thing the game does is
  // read the first key of play.
  game.keys().onPresent([&opened](const ScreenModel& screen) {
    if (opened || !showsBoard(screen)) return;
    opened = true;
    startCounting();
  });

  const bool ended = game.run();
  stopCounting();

  ASSERT_TRUE(ended) << "the game waited for a key the script does not have\n" << game.screenText();
  ASSERT_TRUE(opened) << game.screenText();
  EXPECT_EQ(game.keys().keysLeft(), 0u);
  EXPECT_EQ(game.textAt(0, 23, 29), "Game Over!      Player 2 win!") << game.screenText();
  EXPECT_EQ(stonesOnBoard(game.screen()), countOf(names, "enter")) << game.screenText();
  EXPECT_TRUE(game.exists("gameData.txt"));

  std::printf("allocations on the scripted back end: %ld in the %zu keys after the opening (%s)\n",
              allocationCount(), game.keys().keysRead() - 1, countedWhat());
  EXPECT_EQ(allocationCount(), 0) << countedWhat();
  if (allocationCount() != 0) printKeptStacks(stderr);
}

}  // namespace
}  // namespace quelmora::cost
