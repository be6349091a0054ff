// Screen sync: the host's console model, changed by real writes, copied through frames into the
// joiner's model, which must end equal to it cell for cell, at a small cost for small changes.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "frame_decoder.h"
#include "screen_delta_applier.h"
#include "screen_delta_encoder.h"
#include "screen_equality.h"
#include "screen_model.h"
#include "wire_bytes.h"

namespace quelmora::network {
namespace {

using termconsole::ScreenModel;
using testing::Bytes;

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

  // Encodes the host's change and applies it on the joiner's side through a decoder; returns the
  // bytes it took on the wire.
  std::size_t sync() {
    Bytes wire;
    encoder.encode(host, wire);
    FrameDecoder decoder;
    std::size_t at = 0;
    ScreenApply last = ScreenApply::Complete;
    while (at < wire.size()) {
      Message message;
      const FrameDecoder::Result result =
          decoder.decode(wire.data() + at, wire.size() - at, message);
      EXPECT_EQ(result.status, FrameDecoder::Result::Status::Message);
      if (result.status != FrameDecoder::Result::Status::Message) break;
      at += result.consumed;
      const ScreenPart part = std::get<ScreenPart>(message);
      EXPECT_NE(last, ScreenApply::Malformed);
      last = applyScreenPart(part.bytes, part.size, joiner);
      EXPECT_EQ(last == ScreenApply::Complete, at == wire.size());
    }
    return wire.size();
  }

  ScreenModel host;
  ScreenModel joiner;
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

TEST_F(ScreenSyncTest, APartThatDoesNotFitTheScreenChangesNothing) {
  write("kept");
  sync();
  // A run at column 50 of a 47-column screen, after a cell that would fit.
  const Bytes part = {0, 0, 0, 1, 0, 'X', 0, 50, 1, 0, 'Y'};
  const ScreenModel before = joiner;
  EXPECT_EQ(applyScreenPart(part.data(), part.size(), joiner), ScreenApply::Malformed);
  EXPECT_TRUE(sameScreen(before, joiner));
}

}  // namespace
}  // namespace quelmora::network
