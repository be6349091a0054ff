// Reads stones, colours, the cursor and the status line from the console model's cells.
#include "board_on_screen.h"

namespace quelmora::testing {
namespace {

// GBK pairs of the three cell glyphs, lead byte high.
constexpr std::uint16_t kEmptyGlyph = 0xA1A1;    // "　"
// These two glyphs also fix the numbering used by stoneShown: ○ is 1 and × is 2, matching the
// player numbers in the status line.
constexpr std::uint16_t kPlayer1Glyph = 0xA1F0;  // "○"
constexpr std::uint16_t kPlayer2Glyph = 0xA1C1;  // "×"

constexpr int kStatusRow = 23;
constexpr char kPlayerText[] = "Player:";
constexpr int kPlayerColumn = 7;
// The tab after the player's number reaches column 16, and a blank follows.
constexpr int kGapColumns = 9;
// The digit sits in column 7 and the nine blanks in columns 8 to 16, so the text starts at 17 and
// its ten wide characters end at column 36.
constexpr int kBindingColumn = 17;
// "你只能在当前区块下子" and "你可以在任意区块下子", as the GBK pairs of their ten characters.
constexpr std::uint16_t kBoundText[10] = {0xC4E3, 0xD6BB, 0xC4DC, 0xD4DA, 0xB5B1,
                                          0xC7B0, 0xC7F8, 0xBFE9, 0xCFC2, 0xD7D3};
constexpr std::uint16_t kFreeText[10] = {0xC4E3, 0xBFC9, 0xD2D4, 0xD4DA, 0xC8CE,
                                         0xD2E2, 0xC7F8, 0xBFE9, 0xCFC2, 0xD7D3};

// The cell's kind is compared as well as its code, so half of a double-byte character never passes
// for a plain byte.
bool singleByte(const termconsole::ScreenModel& screen, int x, int y, char byte) {
  const termconsole::Cell& cell = screen.cell(x, y);
  return cell.kind == termconsole::CellKind::Single &&
         cell.code == static_cast<unsigned char>(byte);
}

// Whether the ten double-byte characters from column x of row y are `text`.
bool showsText(const termconsole::ScreenModel& screen, int x, int y,
               const std::uint16_t (&text)[10]) {
  for (int i = 0; i < 10; ++i) {
    const termconsole::Cell& lead = screen.cell(x + 2 * i, y);
    const termconsole::Cell& trail = screen.cell(x + 2 * i + 1, y);
    // Both halves must carry the same full pair, so a character with one half overwritten does not
    // match.
    if (lead.kind != termconsole::CellKind::Lead || trail.kind != termconsole::CellKind::Trail ||
        lead.code != text[i] || trail.code != text[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const CellPlace& place) {
  return out << "grid (" << place.gridRow << "," << place.gridColumn << ") cell (" << place.row
             << "," << place.column << ")";
}

// A grid spans 16 columns and 8 rows, a cell 4 columns and 2 rows. The last cell, (2,2) of grid
// (2,2), gives column 32 + 8 + 2 = 42 and, in glyphRow, row 16 + 4 + 1 = 21.
int glyphColumn(const CellPlace& place) {
  return 16 * place.gridColumn + 4 * place.column + 2;
}

int glyphRow(const CellPlace& place) {
  return 8 * place.gridRow + 2 * place.row + 1;
}

int stoneShown(const termconsole::ScreenModel& screen, const CellPlace& place) {
  const termconsole::Cell& first = screen.cell(glyphColumn(place), glyphRow(place));
  const termconsole::Cell& second = screen.cell(glyphColumn(place) + 1, glyphRow(place));
  // A torn glyph, with halves of the wrong kind or of different characters, is reported as -1
  // rather than as an empty cell.
  if (first.kind != termconsole::CellKind::Lead || second.kind != termconsole::CellKind::Trail ||
      first.code != second.code) {
    return -1;
  }
  switch (first.code) {
    case kEmptyGlyph:
      return 0;
    case kPlayer1Glyph:
      return 1;
    case kPlayer2Glyph:
      return 2;
    default:
      return -1;
  }
}

std::uint16_t attributeShown(const termconsole::ScreenModel& screen, const CellPlace& place) {
  return screen.cell(glyphColumn(place), glyphRow(place)).attribute;
}

// Matches the row from left to right and gives up at the first cell that differs, so a partly
// drawn line yields nothing.
std::optional<StatusLine> readStatusLine(const termconsole::ScreenModel& screen) {
  for (int x = 0; x < kPlayerColumn; ++x) {
    if (!singleByte(screen, x, kStatusRow, kPlayerText[x])) return std::nullopt;
  }
  int player = 0;
  if (singleByte(screen, kPlayerColumn, kStatusRow, '1')) player = 1;
  if (singleByte(screen, kPlayerColumn, kStatusRow, '2')) player = 2;
  // Zero stands for a digit that is neither 1 nor 2.
  if (player == 0) return std::nullopt;
  for (int x = kPlayerColumn + 1; x < kPlayerColumn + 1 + kGapColumns; ++x) {
    if (!singleByte(screen, x, kStatusRow, ' ')) return std::nullopt;
  }
  if (showsText(screen, kBindingColumn, kStatusRow, kBoundText)) return StatusLine{player, true};
  if (showsText(screen, kBindingColumn, kStatusRow, kFreeText)) return StatusLine{player, false};
  return std::nullopt;
}

std::optional<ShownTurn> readTurn(const termconsole::ScreenModel& screen) {
  const std::optional<StatusLine> status = readStatusLine(screen);
  if (!status) return std::nullopt;
  ShownTurn turn{*status, {}, {}};
  // Only the mover's own cursor colour counts, so a highlight in the other player's colour is not
  // taken for the cursor.
  const std::uint16_t cursorColour = status->player == 1 ? kPlayer1Cursor : kPlayer2Cursor;
  int highlighted = 0;
  for (int index = 0; index < 81; ++index) {
    const CellPlace place = CellPlace::at(index);
    const int stone = stoneShown(screen, place);
    // One unreadable cell rejects the whole turn; this also keeps -1 from being stored as 255 in
    // the unsigned array.
    if (stone < 0) return std::nullopt;
    turn.stones[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(stone);
    if (attributeShown(screen, place) == cursorColour) {
      turn.cursor = place;
      ++highlighted;
    }
  }
  // The cursor holds the last match found, so it means something only when there was exactly one.
  if (highlighted != 1) return std::nullopt;
  return turn;
}

}  // namespace quelmora::testing
