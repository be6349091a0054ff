// Applying a screen part: checked whole first, so that a bad part changes nothing.
#include "screen_delta_applier.h"

#include "screen_delta_format.h"
#include "screen_delta_reader.h"

namespace quelmora::network {

using namespace screen_delta;

// Decodes a part twice: a dry run by wellFormed against the screen's present size, then a second
// reader that writes to the screen. Since the first pass has checked the size, positions and
// cells, the second ignores the results of the reader and the setters.
ScreenApply applyScreenPart(const std::uint8_t* bytes, std::size_t size, Screen& screen) {
  if (!ScreenPartReader::wellFormed(bytes, size, screen.columns(), screen.rows())) {
    return ScreenApply::Malformed;
  }
  ScreenPartReader reader(bytes, size, screen.columns(), screen.rows());
  ScreenPartFields fields;
  reader.readFields(fields);
  // The size goes first, because setCell and setWritePosition check against it and the part's
  // positions were validated for the new size.
  if (fields.flags & kFlagSize) screen.resize(fields.columns, fields.rows);
  int x = 0;
  int y = 0;
  ScreenCell cell = {};
  while (reader.nextCell(x, y, cell)) screen.setCell(x, y, cell);
  if (fields.flags & kFlagCursor) screen.setCursor(fields.cursorVisible, fields.cursorSize);
  if (fields.flags & kFlagPosition) screen.setWritePosition(fields.column, fields.row);
  if (fields.flags & kFlagAttribute) screen.setAttribute(fields.attribute);
  if (fields.flags & kFlagTitle) screen.setTitle(fields.title);
  return (fields.flags & kFlagLast) ? ScreenApply::Complete : ScreenApply::Partial;
}

}  // namespace quelmora::network
