// Model cells turned into the console's.
#include "console_cells.h"

#include "gbk.h"

namespace termconsole::windows_console {
namespace {

constexpr char16_t kUnshowable = u'?';
constexpr char16_t kBlank = u' ';
constexpr char32_t kNoCharacter = 0xFFFD;
// The attribute bits the console shows for the layer: colours and the underscore.
constexpr std::uint16_t kShownAttributes = 0x80FF;

bool printable(std::uint16_t byte) {
  return byte >= 0x20 && byte <= 0x7E;
}

}  // namespace

void rowCells(const ScreenModel& model, int y, int columns, std::vector<ConsoleCell>& cells) {
  if (columns > model.columns()) columns = model.columns();
  cells.resize(static_cast<std::size_t>(columns));
  for (int x = 0; x < columns; ++x) {
    const Cell& cell = model.cell(x, y);
    const auto attributes = static_cast<std::uint16_t>(cell.attribute & kShownAttributes);
    ConsoleCell& out = cells[static_cast<std::size_t>(x)];
    if (cell.kind == CellKind::Single) {
      out = {printable(cell.code) ? static_cast<char16_t>(cell.code) : kUnshowable, attributes};
      continue;
    }
    // The pair as a whole: from its first half, with its second half in the next cell.
    const bool whole = cell.kind == CellKind::Lead && x + 1 < columns &&
                       model.cell(x + 1, y).kind == CellKind::Trail &&
                       model.cell(x + 1, y).code == cell.code;
    const char32_t character = whole ? gbk::decodePair(cell.code) : kNoCharacter;
    if (whole && character != kNoCharacter && character <= 0xFFFF) {
      const auto trailAttributes =
          static_cast<std::uint16_t>(model.cell(x + 1, y).attribute & kShownAttributes);
      out = {static_cast<char16_t>(character),
             static_cast<std::uint16_t>(attributes | kLeadingHalf)};
      cells[static_cast<std::size_t>(x + 1)] = {
          static_cast<char16_t>(character),
          static_cast<std::uint16_t>(trailAttributes | kTrailingHalf)};
      ++x;
    } else {
      out = {cell.kind == CellKind::Lead ? kUnshowable : kBlank, attributes};
    }
  }
}

}  // namespace termconsole::windows_console
