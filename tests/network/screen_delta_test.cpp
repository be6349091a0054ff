// Screen sync on the network's own screen: the host's screen copied through frames onto the
// joiner's, which must end equal to it cell for cell, whatever the cells hold, and a part that does
// not fit the joiner's screen changes nothing. (tests/duel/screen_sync_test.cpp copies a console
// changed by the game's own writes.)
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "network_screens.h"
#include "screen.h"
#include "screen_delta_applier.h"
#include "screen_delta_encoder.h"
#include "screen_delta_format.h"
#include "wire_bytes.h"

namespace quelmora::network {
namespace {

using testing::Bytes;
using testing::putText;

// "○" and "×" in GBK, and a line of Chinese text.
constexpr char kCircle[] = "\xA1\xF0";
constexpr char kCross[] = "\xA1\xC1";
constexpr char kChinese[] = "\xCD\xE6\xBC\xD2\x31\xD6\xB4\xC6\xE5";
constexpr std::uint16_t kHighlight = 0x70;
constexpr std::uint16_t kRed = 0x0C;

class ScreenDeltaTest : public ::testing::Test {
 protected:
  ScreenDeltaTest() { host.resize(47, 30); }

  // Carries the host's change to the joiner's screen; the bytes it took on the wire.
  std::size_t sync() {
    const testing::Carried carried = testing::carryChange(encoder, host, joiner);
    EXPECT_TRUE(carried.whole);
    return carried.bytes;
  }

  Screen host;
  Screen joiner;
  ScreenDeltaEncoder encoder;
};

TEST_F(ScreenDeltaTest, FirstFramesCarryTheWholeScreen) {
  // The joiner's screen starts elsewhere: another size, title and cursor.
  joiner.resize(80, 24);
  joiner.setTitle("stale");
  joiner.setCursor(false, 1);
  host.setTitle("Quelmora");
  host.setCursor(true, 25);
  host.setAttribute(7);
  putText(host, 3, 2, kRed, kChinese);
  putText(host, 10, 5, kHighlight, kCircle);
  EXPECT_GT(sync(), 0u);
  EXPECT_TRUE(sameScreen(host, joiner));
}

TEST_F(ScreenDeltaTest, NothingChangedSendsNothing) {
  putText(host, 0, 0, 7, "board");
  sync();
  EXPECT_EQ(sync(), 0u);
}

TEST_F(ScreenDeltaTest, AChangedCellCostsAFewBytes) {
  for (int y = 0; y < host.rows(); y += 2) {
    for (int x = 0; x + 1 < host.columns(); x += 4)
      putText(host, x, y, 7, (x + y) % 3 ? kCircle : kCross);
  }
  sync();
  putText(host, 12, 4, kHighlight, kCross);
  // The frame's header, the flags, the write position that moved, a run's header and one pair.
  EXPECT_LE(sync(), kFrameHeaderBytes + 1 + 2 + screen_delta::kRunHeaderBytes +
                        screen_delta::kMaxEntryBytes);
  EXPECT_TRUE(sameScreen(host, joiner));
}

TEST_F(ScreenDeltaTest, AScreenOfDistinctCellsTravelsInSeveralFrames) {
  ASSERT_TRUE(host.resize(Screen::kMaxColumns, Screen::kMaxRows));
  for (int y = 0; y < host.rows(); ++y) {
    for (int x = 0; x < host.columns(); ++x) {
      host.setCell(x, y,
                   {static_cast<std::uint16_t>('!' + (x + y) % 90),
                    static_cast<std::uint16_t>(x * 7 + y), CellKind::Single});
    }
  }
  EXPECT_GT(sync(), kMaxFrameBytes);
  EXPECT_TRUE(sameScreen(host, joiner));
}

// Any cells, lone halves of double-byte characters and wide codes among them, any size, title,
// cursor and attribute, in any order: after each sync the two screens are equal.
TEST_F(ScreenDeltaTest, RandomChangesEndEqualAfterEachSync) {
  std::mt19937 random(20240611);
  const auto below = [&](int bound) { return static_cast<int>(random() % bound); };
  const auto anyValue = [&] { return static_cast<std::uint16_t>(below(0x10000)); };
  const std::string texts[] = {kCircle, kCross, kChinese, "ab", "\xA1"};
  const std::function<void()> changes[] = {
      [&] { host.setAttribute(anyValue()); },
      [&] { host.setWritePosition(below(host.columns()), below(host.rows())); },
      [&] {
        if (below(8) == 0) host.resize(1 + below(Screen::kMaxColumns), 1 + below(40));
      },
      [&] { host.setTitle(below(2) ? "Quelmora" : ""); },
      [&] { host.setCursor(below(2) == 0, static_cast<std::uint32_t>(1 + below(100))); },
      [&] {
        host.setCell(below(host.columns()), below(host.rows()),
                     {anyValue(), anyValue(), static_cast<CellKind>(below(3))});
      },
      [&] {
        putText(host, below(host.columns()), below(host.rows()), anyValue(),
                texts[below(sizeof texts / sizeof texts[0])]);
      },
  };
  for (int round = 0; round < 300; ++round) {
    for (int step = below(6); step >= 0; --step)
      changes[below(sizeof changes / sizeof changes[0])]();
    sync();
    ASSERT_TRUE(sameScreen(host, joiner)) << "round " << round;
  }
}

TEST_F(ScreenDeltaTest, APartThatDoesNotFitTheScreenChangesNothing) {
  putText(host, 0, 0, 7, "kept");
  sync();
  // A run at column 50 of a 47-column screen, after a cell that would fit.
  const Bytes part = {0, 0, 0, 1, 0, 'X', 0, 50, 1, 0, 'Y'};
  const Screen before = joiner;
  EXPECT_EQ(applyScreenPart(part.data(), part.size(), joiner), ScreenApply::Malformed);
  EXPECT_TRUE(sameScreen(before, joiner));
}

TEST_F(ScreenDeltaTest, AScreenWithoutASizeTakesOnlyAPartThatGivesOne) {
  using namespace screen_delta;
  const Bytes titleAlone = {kFlagTitle | kFlagLast, 1, 'Q'};
  EXPECT_EQ(applyScreenPart(titleAlone.data(), titleAlone.size(), joiner), ScreenApply::Malformed);
  EXPECT_FALSE(joiner.sized());
  const Bytes sized = {kFlagSize | kFlagLast, 47, 30, 0, 0, 1, 0, 'Q'};
  EXPECT_EQ(applyScreenPart(sized.data(), sized.size(), joiner), ScreenApply::Complete);
  EXPECT_EQ(joiner.columns(), 47);
  EXPECT_EQ(joiner.cell(0, 0).code, 'Q');
}

}  // namespace
}  // namespace quelmora::network
