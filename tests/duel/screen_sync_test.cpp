// Screen sync as the duel does it: the host's console model, changed by real writes, sent as the
// network's screen, copied through frames and shown in the joiner's console model, which must end
// equal to it cell for cell, at a small cost for small changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "network_screens.h"
#include "screen.h"
#include "screen_delta_encoder.h"
#include "screen_model.h"
#include "wire_conversion.h"

namespace quelmora::duel {
namespace {

using namespace network;
using termconsole::ScreenModel;

// Whether two console models show the same, as screen sync copies them: size, every cell, the
// title, the text cursor, the write position and the attribute in force.
bool sameScreen(const ScreenModel& a, const ScreenModel& b) {
  auto wireA = std::make_unique<Screen>();
  auto wireB = std::make_unique<Screen>();
  screenForWire(a, *wireA);
  screenForWire(b, *wireB);
  return network::sameScreen(*wireA, *wireB);
}

// "○" and "×" in GBK, and a line of the game's Chinese text.
constexpr char kCircle[] = "\xA1\xF0";
constexpr char kCross[] = "\xA1\xC1";
constexpr char kChinese[] = "\xCD\xE6\xBC\xD2\x31\xD6\xB4\xC6\xE5";
constexpr std::uint16_t kHighlight = 0x70;
constexpr std::uint16_t kRed = 0x0C;
constexpr std::uint16_t kPlain = 7;
// What the terminal is sent today for an arrow key and for a stone on xterm-256color.
constexpr std::size_t kTerminalBytesPerArrow = 52;
constexpr std::size_t kTerminalBytesPerStone = 78;

class ScreenSyncTest : public ::testing::Test {
 protected:
  void write(const std::string& text) { host.write(text.data(), text.size()); }
  void writeAt(int x, int y, std::uint16_t attribute, const std::string& text) {
    ASSERT_TRUE(host.setWritePosition(x, y));
    host.setAttribute(attribute);
    write(text);
  }

  // Carries the host's change to the joiner's console as the duel does: sent as the network's
  // screen, through frames, and shown once complete; returns the bytes it took on the wire.
  std::size_t sync() {
    screenForWire(host, *hostWire);
    const network::testing::Carried carried =
        network::testing::carryChange(encoder, *hostWire, *joinerWire);
    EXPECT_TRUE(carried.whole);
    modelFromWire(*joinerWire, joiner);
    return carried.bytes;
  }

  ScreenModel host;
  ScreenModel joiner;
  std::unique_ptr<Screen> hostWire = std::make_unique<Screen>();
  std::unique_ptr<Screen> joinerWire = std::make_unique<Screen>();
  ScreenDeltaEncoder encoder;
};

TEST_F(ScreenSyncTest, FirstFramesCarryTheWholeScreen) {
  // The joiner's model starts elsewhere: another size, title and cursor.
  joiner.setBufferSize(80, 24);
  joiner.setTitle("stale");
  joiner.setCursor(false, 1);
  host.setTitle("Quelmora");
  writeAt(3, 2, kRed, kChinese);
  writeAt(10, 5, kHighlight, kCircle);
  EXPECT_GT(sync(), 0u);
  EXPECT_TRUE(sameScreen(host, joiner));
}

TEST_F(ScreenSyncTest, NothingChangedSendsNothing) {
  write("board");
  sync();
  EXPECT_EQ(sync(), 0u);
}

TEST_F(ScreenSyncTest, AMoveCostsFarLessThanTheTerminalsBytes) {
  const struct {
    const char* what;
    std::function<void()> move;
    std::size_t terminalBytes;
  } cases[] = {
      // The cursor leaves one cell and lands on the next: two double-byte cells change attribute.
      {"an arrow key",
       [this] {
         writeAt(8, 4, kPlain, kCircle);
         writeAt(12, 4, kHighlight, kCross);
       },
       kTerminalBytesPerArrow},
      // A stone where the cursor was, and the line that says whose turn it is.
      {"a stone",
       [this] {
         writeAt(16, 6, kHighlight, kCircle);
         writeAt(5, 28, kRed, "2");
       },
       kTerminalBytesPerStone},
  };
  for (const auto& c : cases) {
    for (int y = 0; y < host.rows(); y += 2) {
      for (int x = 0; x + 1 < host.columns(); x += 4) {
        writeAt(x, y, kPlain, (x + y) % 3 ? kCircle : kCross);
      }
    }
    writeAt(0, 28, kRed, "Turn 1");
    sync();
    c.move();
    const std::size_t bytes = sync();
    EXPECT_TRUE(sameScreen(host, joiner)) << c.what;
    EXPECT_LT(bytes, c.terminalBytes / 2) << c.what;
  }
}

TEST_F(ScreenSyncTest, AScreenOfDistinctCellsTravelsInSeveralFrames) {
  ASSERT_TRUE(host.setBufferSize(ScreenModel::kMaxColumns, ScreenModel::kMaxRows));
  for (int y = 0; y < host.rows(); ++y) {
    for (int x = 0; x < host.columns(); ++x) {
      host.setAttribute(static_cast<std::uint16_t>(x * 7 + y));
      host.put(static_cast<unsigned char>('!' + (x + y) % 90));
    }
  }
  EXPECT_GT(sync(), kMaxFrameBytes);
  EXPECT_TRUE(sameScreen(host, joiner));
}

TEST_F(ScreenSyncTest, SizeChangesAndScrollingCopyExactly) {
  write("top line\n");
  writeAt(40, 3, kRed, kChinese);  // wraps, the pair at the edge moved to the next row
  sync();
  ASSERT_TRUE(host.setBufferSize(20, 8));
  sync();
  EXPECT_TRUE(sameScreen(host, joiner));
  ASSERT_TRUE(host.setBufferSize(60, 40));
  writeAt(0, 39, 7, "last row\nscrolled\tin");
  sync();
  EXPECT_TRUE(sameScreen(host, joiner));
}

// Whatever the game does to its console, in any order: after each sync the two models are equal.
TEST_F(ScreenSyncTest, RandomChangesEndEqualAfterEachSync) {
  std::mt19937 random(20240611);
  const std::string pieces[] = {kCircle, kCross, kChinese, "\t", "\n", "\r", "\b", "ab", "\xA1"};
  const auto below = [&](int bound) { return static_cast<int>(random() % bound); };
  for (int round = 0; round < 300; ++round) {
    for (int step = below(6); step >= 0; --step) {
      switch (below(9)) {
        case 0:
          host.setAttribute(static_cast<std::uint16_t>(below(0x100)));
          break;
        case 1:
          host.setWritePosition(below(host.columns()), below(host.rows()));
          break;
        case 2:
          if (below(8) == 0) host.setBufferSize(1 + below(ScreenModel::kMaxColumns), 1 + below(40));
          break;
        case 3:
          host.setTitle(below(2) ? "Quelmora" : "");
          break;
        case 4:
          host.setCursor(below(2) == 0, static_cast<std::uint32_t>(1 + below(100)));
          break;
        case 5:
          if (below(10) == 0) host.clear();
          break;
        default:
          write(pieces[below(sizeof pieces / sizeof pieces[0])]);
          break;
      }
    }
    sync();
    ASSERT_TRUE(sameScreen(host, joiner)) << "round " << round;
  }
}

}  // namespace
}  // namespace quelmora::duel
