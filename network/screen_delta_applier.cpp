// Applying a screen part: checked whole first, so that a bad part changes nothing.
#include "screen_delta_applier.h"

#include "screen_delta_format.h"
#include "screen_delta_reader.h"

namespace quelmora::network {

using namespace screen_delta;

ScreenApply applyScreenPart(const std::uint8_t* bytes, std::size_t size,
                            termconsole::ScreenModel& model) {
  if (!ScreenPartReader::wellFormed(bytes, size, model.columns(), model.rows())) {
    return ScreenApply::Malformed;
  }
  ScreenPartReader reader(bytes, size, model.columns(), model.rows());
  ScreenPartFields fields;
  reader.readFields(fields);
  if (fields.flags & kFlagSize) model.setBufferSize(fields.columns, fields.rows);
  int x = 0;
  int y = 0;
  termconsole::Cell cell = {};
  while (reader.nextCell(x, y, cell)) model.setCell(x, y, cell);
  if (fields.flags & kFlagCursor) model.setCursor(fields.cursorVisible, fields.cursorSize);
  if (fields.flags & kFlagPosition) model.setWritePosition(fields.column, fields.row);
  if (fields.flags & kFlagAttribute) model.setAttribute(fields.attribute);
  if (fields.flags & kFlagTitle) model.setTitle(fields.title);
  return (fields.flags & kFlagLast) ? ScreenApply::Complete : ScreenApply::Partial;
}

}  // namespace quelmora::network
