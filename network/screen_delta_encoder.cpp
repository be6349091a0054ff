// Finding the changed cells and writing them as runs of entries, frame by frame.
#include "screen_delta_encoder.h"

#include <cstddef>
#include <cstring>

#include "byte_io.h"
#include "message_codec.h"
#include "protocol.h"
#include "screen_delta_format.h"

namespace quelmora::network {
namespace {

using namespace screen_delta;

// Unchanged cells between two changed ones that are sent again rather than starting a new run: a
// run's header costs about as much as two plain cells.
constexpr int kMergeGap = 2;
constexpr std::size_t kNoRun = static_cast<std::size_t>(-1);

// Writes entries into screen frames, opening runs and frames as they fill.
class DeltaWriter {
 public:
  DeltaWriter(std::vector<std::uint8_t>& out, std::uint8_t flags,
              const std::vector<std::uint8_t>& fields)
      : out_(out) {
    startPart(flags);
    out_.insert(out_.end(), fields.begin(), fields.end());
  }

  // `repeat` times the cell at (x, y), each followed by its trail cell when `pair`.
  void entry(int x, int y, const ScreenCell& cell, bool pair, std::size_t repeat) {
    const std::size_t cells = repeat * (pair ? 2 : 1);
    if (runAt_ != kNoRun && (runRow_ != y || runNext_ != x || runCells_ + cells > kMaxRunCells ||
                             room() < entryBytes(cell, repeat))) {
      closeRun();
    }
    if (runAt_ == kNoRun) {
      if (room() < kRunHeaderBytes + kMaxEntryBytes) {
        finishPart(false);
        startPart(0);
      }
      runAt_ = out_.size();
      putU8(out_, static_cast<std::uint8_t>(y));
      putU8(out_, static_cast<std::uint8_t>(x));
      putU8(out_, 0);  // the cells covered, once known
      runRow_ = y;
      runNext_ = x;
      runCells_ = 0;
    }
    std::uint8_t tag = static_cast<std::uint8_t>(cell.kind);
    if (cell.attribute != attribute_) tag |= kTagAttribute;
    if (repeat > 1) tag |= kTagRepeat;
    if (pair) tag |= kTagPair;
    if (cell.code > kLargestByte) tag |= kTagWideCode;
    putU8(out_, tag);
    if (tag & kTagAttribute) putU16(out_, cell.attribute);
    if (tag & kTagRepeat) putU8(out_, static_cast<std::uint8_t>(repeat));
    if (tag & kTagWideCode) {
      putU16(out_, cell.code);
    } else {
      putU8(out_, static_cast<std::uint8_t>(cell.code));
    }
    attribute_ = cell.attribute;
    runCells_ += cells;
    runNext_ += static_cast<int>(cells);
  }

  void finish() { finishPart(true); }

 private:
  std::size_t entryBytes(const ScreenCell& cell, std::size_t repeat) const {
    return 1 + (cell.attribute != attribute_ ? 2 : 0) + (repeat > 1 ? 1 : 0) +
           (cell.code > kLargestByte ? 2 : 1);
  }
  std::size_t room() const {
    return kMaxPayloadBytes - (out_.size() - partStart_ - kFrameHeaderBytes);
  }
  void startPart(std::uint8_t flags) {
    partStart_ = out_.size();
    putFrameHeader(out_, MessageType::Screen, 0);
    putU8(out_, flags);
    attribute_ = kPartStartAttribute;
  }
  void closeRun() {
    if (runAt_ == kNoRun) return;
    out_[runAt_ + 2] = static_cast<std::uint8_t>(runCells_);
    runAt_ = kNoRun;
  }
  void finishPart(bool last) {
    closeRun();
    const std::size_t size = out_.size() - partStart_ - kFrameHeaderBytes;
    out_[partStart_ + 1] = static_cast<std::uint8_t>(size >> 8);
    out_[partStart_ + 2] = static_cast<std::uint8_t>(size);
    if (last) out_[partStart_ + kFrameHeaderBytes] |= kFlagLast;
  }

  std::vector<std::uint8_t>& out_;
  std::size_t partStart_ = 0;
  std::uint16_t attribute_ = kPartStartAttribute;
  std::size_t runAt_ = kNoRun;
  int runRow_ = 0;
  int runNext_ = 0;
  std::size_t runCells_ = 0;
};

// Whether the cell at x is a double-byte character's lead with its own trail next to it, within
// the span that ends at `last`.
bool pairAt(const Screen& screen, int x, int y, int last) {
  const ScreenCell& cell = screen.cell(x, y);
  return cell.kind == CellKind::Lead && x + 1 <= last &&
         screen.cell(x + 1, y) == ScreenCell{cell.code, cell.attribute, CellKind::Trail};
}

// Writes the cells x from `first` to `last` of row y, a repeated cell or pair as one entry.
void writeSpan(const Screen& screen, int y, int first, int last, DeltaWriter& writer) {
  int x = first;
  while (x <= last) {
    const ScreenCell& cell = screen.cell(x, y);
    const bool pair = pairAt(screen, x, y, last);
    const int width = pair ? 2 : 1;
    const std::size_t mostRepeats = pair ? kMaxRunCells / 2 : kMaxRepeat;
    std::size_t repeat = 1;
    for (int next = x + width; next + width - 1 <= last && repeat < mostRepeats; next += width) {
      if (screen.cell(next, y) != cell || pairAt(screen, next, y, last) != pair) break;
      ++repeat;
    }
    writer.entry(x, y, cell, pair, repeat);
    x += width * static_cast<int>(repeat);
  }
}

// The fields before the cells that differ from what was sent, and their flags.
std::uint8_t changedFields(const Screen& screen, const Screen& sent, bool whole,
                           std::vector<std::uint8_t>& fields) {
  std::uint8_t flags = 0;
  if (whole) {
    flags |= kFlagSize;
    putU8(fields, static_cast<std::uint8_t>(screen.columns()));
    putU8(fields, static_cast<std::uint8_t>(screen.rows()));
  }
  if (whole || screen.cursorVisible() != sent.cursorVisible() ||
      screen.cursorSize() != sent.cursorSize()) {
    flags |= kFlagCursor;
    putU8(fields, screen.cursorVisible() ? 1 : 0);
    putU32(fields, screen.cursorSize());
  }
  if (whole || screen.writeColumn() != sent.writeColumn() || screen.writeRow() != sent.writeRow()) {
    flags |= kFlagPosition;
    putU8(fields, static_cast<std::uint8_t>(screen.writeColumn()));
    putU8(fields, static_cast<std::uint8_t>(screen.writeRow()));
  }
  if (whole || screen.attribute() != sent.attribute()) {
    flags |= kFlagAttribute;
    putU16(fields, screen.attribute());
  }
  if (whole || std::strcmp(screen.title(), sent.title()) != 0) {
    flags |= kFlagTitle;
    const std::size_t length = std::strlen(screen.title());
    putU8(fields, static_cast<std::uint8_t>(length));
    fields.insert(fields.end(), screen.title(), screen.title() + length);
  }
  return flags;
}

}  // namespace

bool ScreenDeltaEncoder::encode(const Screen& screen, std::vector<std::uint8_t>& out) {
  const bool whole =
      !hasSent_ || screen.columns() != sent_.columns() || screen.rows() != sent_.rows();
  std::vector<std::uint8_t> fields;
  const std::uint8_t flags = changedFields(screen, sent_, whole, fields);
  const std::size_t start = out.size();
  DeltaWriter writer(out, flags, fields);
  bool anyCell = false;
  for (int y = 0; y < screen.rows(); ++y) {
    int x = 0;
    while (x < screen.columns()) {
      if (!whole && screen.cell(x, y) == sent_.cell(x, y)) {
        ++x;
        continue;
      }
      // A span of changed cells, taking in short stretches of unchanged ones between them.
      int last = x;
      for (int next = x + 1; next < screen.columns() && next <= last + kMergeGap + 1; ++next) {
        if (whole || screen.cell(next, y) != sent_.cell(next, y)) last = next;
      }
      writeSpan(screen, y, x, last, writer);
      anyCell = true;
      x = last + 1;
    }
  }
  if (flags == 0 && !anyCell) {
    out.resize(start);
    return false;
  }
  writer.finish();
  sent_ = screen;
  hasSent_ = true;
  return true;
}

}  // namespace quelmora::network
