// The values in the save file's order: the cursor cell, the grid, limit, side, then the arrays with
// the last index running fastest.
#include "save_exchange.h"

#include "save_file.h"

namespace quelmora::duel {
namespace {

using network::SaveValues;

// Each four-index array of the record, by its values' place.
template <typename AnyRecord, typename Visit>
void eachArray(AnyRecord& record, Visit visit) {
  // Nested arrays lie in one run of memory, so a pointer to the first int reaches every element by
  // a single index. The template lets this one list serve both valuesOf, which reads a const
  // record, and recordOf, which fills one, so the two directions cannot disagree on an array's
  // place or length.
  visit(&record.board[0][0][0][0], save_layout::kBoard, save_layout::kCellCount);
  visit(&record.block_color[0][0][0][0], save_layout::kLineMarks, save_layout::kCellCount);
  visit(&record.winside[0][0], save_layout::kGridResults, save_layout::kGridCount);
  visit(&record.stateNum[0][0], save_layout::kStoneCounts, save_layout::kGridCount);
}

}  // namespace

SaveValues valuesOf(const saved_game::Record& record) {
  SaveValues values;
  // X holds the row and Y the column, for the cursor and the grid alike. recordOf pairs them the
  // same way, so a change here must be made there too.
  values.values[save_layout::kCursorRow] = record.lPos.X;
  values.values[save_layout::kCursorColumn] = record.lPos.Y;
  values.values[save_layout::kGridRow] = record.state.X;
  values.values[save_layout::kGridColumn] = record.state.Y;
  values.values[save_layout::kLimit] = record.limit;
  values.values[save_layout::kSide] = record.side;
  eachArray(record, [&](const int* first, std::size_t at, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) values.values[at + i] = first[i];
  });
  return values;
}

saved_game::Record recordOf(const SaveValues& values) {
  saved_game::Record record;
  // The cast to short would silently change a value too large for it, so saveReceived has the
  // range checked first.
  record.lPos = {static_cast<short>(values.values[save_layout::kCursorRow]),
                 static_cast<short>(values.values[save_layout::kCursorColumn])};
  record.state = {static_cast<short>(values.values[save_layout::kGridRow]),
                  static_cast<short>(values.values[save_layout::kGridColumn])};
  record.limit = values.values[save_layout::kLimit];
  record.side = values.values[save_layout::kSide];
  eachArray(record, [&](int* first, std::size_t at, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) first[i] = values.values[at + i];
  });
  return record;
}

bool saveReceived(const SaveValues& values) {
  if (!network::inRange(values)) return false;
  const saved_game::Record record = recordOf(values);
  // An unreachable position gives false before save is called. The result does not tell a refused
  // record from a failed write.
  return saved_game::reachable(record) && save_file::save(save_file::kFileName, record);
}

}  // namespace quelmora::duel
