// Reading a screen frame's payload, refusing anything the encoder never writes that could put a
// cell outside the screen or a value the screen does not hold.
#include "screen_delta_reader.h"

#include "screen_delta_format.h"

namespace quelmora::network {

using namespace screen_delta;

// Decodes a screen part as a stream, with the fields first and then one cell per call. readFields
// must run before nextCell, since it moves the reader past the fields and may replace the size
// that runs are checked against. nextCell opens runs, and readEntry loads the entry it then
// unrolls. A failure in either sets failed_, which stops nextCell for good; wellFormed drives the
// same steps and discards the cells.
ScreenPartReader::ScreenPartReader(const std::uint8_t* bytes, std::size_t size, int columns,
                                   int rows)
    : reader_(bytes, size), columns_(columns), rows_(rows) {}

bool ScreenPartReader::readFields(ScreenPartFields& fields) {
  fields.flags = reader_.u8();
  if ((fields.flags & ~kKnownFlags) != 0) return fail();
  if (columns_ == 0 && (fields.flags & kFlagSize) == 0) return fail();
  if (fields.flags & kFlagSize) {
    fields.columns = reader_.u8();
    fields.rows = reader_.u8();
    if (fields.columns < 1 || fields.columns > Screen::kMaxColumns || fields.rows < 1 ||
        fields.rows > Screen::kMaxRows) {
      return fail();
    }
    // The new size takes effect at once, so the write position below and all later runs are
    // checked against it.
    columns_ = fields.columns;
    rows_ = fields.rows;
  }
  if (fields.flags & kFlagCursor) {
    const std::uint8_t visible = reader_.u8();
    if (visible > 1) return fail();
    fields.cursorVisible = visible == 1;
    fields.cursorSize = reader_.u32();
  }
  if (fields.flags & kFlagPosition) {
    fields.column = reader_.u8();
    fields.row = reader_.u8();
    if (fields.column >= columns_ || fields.row >= rows_) return fail();
  }
  if (fields.flags & kFlagAttribute) fields.attribute = reader_.u16();
  if (fields.flags & kFlagTitle) {
    const std::uint8_t length = reader_.u8();
    // A length byte is at most 255, so the title and its terminator fit the array.
    const std::uint8_t* title = reader_.take(length);
    if (title == nullptr) return fail();
    for (std::size_t i = 0; i < length; ++i) {
      if (title[i] == '\0') return fail();  // the model's title ends at its first NUL
      fields.title[i] = static_cast<char>(title[i]);
    }
    fields.title[length] = '\0';
  }
  // Catches a payload that ended within any of the fields above, whose reads are not checked one
  // by one.
  if (reader_.failed()) return fail();
  return true;
}

bool ScreenPartReader::readEntry() {
  const std::uint8_t tag = reader_.u8();
  const std::uint8_t kind = tag & kTagKindMask;
  if ((tag & ~kKnownTags) != 0 || kind > static_cast<std::uint8_t>(CellKind::Trail)) return fail();
  // Without its own attribute an entry takes the previous one's, even across runs, because opening
  // a run does not reset attribute_.
  const std::uint16_t attribute = (tag & kTagAttribute) ? reader_.u16() : attribute_;
  const std::size_t repeat = (tag & kTagRepeat) ? reader_.u8() : 1;
  const std::uint16_t code = (tag & kTagWideCode) ? reader_.u16() : reader_.u8();
  const bool pair = (tag & kTagPair) != 0;
  if (reader_.failed() || repeat == 0 || ((tag & kTagRepeat) && repeat < 2)) return fail();
  if (pair && kind != static_cast<std::uint8_t>(CellKind::Lead)) return fail();
  // An entry may not outlast its run: a pair repeated 3 times needs 6 cells left. This also keeps
  // runLeft_ from going below zero in nextCell.
  if (repeat * (pair ? 2 : 1) > runLeft_) return fail();
  attribute_ = attribute;
  entry_ = {code, attribute, static_cast<CellKind>(kind)};
  entryLeft_ = repeat;
  pair_ = pair;
  return true;
}

bool ScreenPartReader::nextCell(int& x, int& y, ScreenCell& cell) {
  if (failed_) return false;
  // After a pair's last lead cell entryLeft_ is already 0 while its trail is still owed, so both
  // are tested before a new entry is read.
  if (entryLeft_ == 0 && !trailNext_) {
    if (runLeft_ == 0) {
      // Only here, between runs, may the payload end; if it ends inside a run, readEntry fails.
      if (reader_.left() == 0) return false;  // the end of the part
      const int row = reader_.u8();
      const int column = reader_.u8();
      const std::size_t covered = reader_.u8();
      // With 80 columns, a run at column 78 may cover 2 cells but not 3.
      if (reader_.failed() || covered == 0 || row >= rows_ ||
          static_cast<std::size_t>(column) + covered > static_cast<std::size_t>(columns_)) {
        return fail();
      }
      runRow_ = row;
      runColumn_ = column;
      runLeft_ = covered;
    }
    if (!readEntry()) return false;
  }
  if (trailNext_) {
    cell = {entry_.code, entry_.attribute, CellKind::Trail};
    trailNext_ = false;
  } else {
    cell = entry_;
    --entryLeft_;
    // A pair repeated twice comes out as lead, trail, lead, trail: entryLeft_ drops on the leads
    // only, and trailNext_ alternates.
    trailNext_ = pair_;
  }
  x = runColumn_++;
  y = runRow_;
  --runLeft_;
  return true;
}

bool ScreenPartReader::wellFormed(const std::uint8_t* bytes, std::size_t size, int columns,
                                  int rows) {
  ScreenPartReader reader(bytes, size, columns, rows);
  ScreenPartFields fields;
  if (!reader.readFields(fields)) return false;
  int x = 0;
  int y = 0;
  ScreenCell cell = {};
  while (reader.nextCell(x, y, cell)) {
  }
  // nextCell returns false both at a proper end and on an error, so failed() has to tell them
  // apart.
  return !reader.failed();
}

}  // namespace quelmora::network
