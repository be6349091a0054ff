// Where the game draws on its screen of 47 columns by 30 rows: the one description of the layout,
// which the game draws by and whatever reads its screen (a computer player, a view of the board)
// reads by.
//
// Small grid (R, C) of the big board has its top-left corner at column 16 C, row 8 R and is 14
// columns by 7 rows: a frame line above each cell row and one below the last, and on each cell
// line a vertical frame glyph before, between and after the three cells. The glyph of its cell
// (r, c) takes columns 16 C + 4 c + 2 and + 3 of row 8 R + 2 r + 1. Below the board: the status
// line on row 23; the key line (columns 0 to 22) and the message field (columns 32 to 39) on row
// 25; rows 26 to 29 are never written. All of it holds because every glyph drawn is two GBK bytes
// and two columns wide.
#ifndef SCREEN_MAP_H
#define SCREEN_MAP_H

namespace screen_map {

constexpr short kScreenColumns = 47;
constexpr short kScreenRows = 30;

constexpr short kGridColumnStep = 16;  // from one small grid to the next, left to right
constexpr short kGridRowStep = 8;      // and top to bottom
constexpr short kGridColumns = 14;     // a small grid's width: 7 glyphs
constexpr short kGridRows = 7;         // and height: 7 lines
constexpr short kCellColumnStep = 4;   // from one cell's glyph to the next, left to right
constexpr short kCellRowStep = 2;      // and top to bottom

constexpr short kStatusRow = 23;
constexpr short kKeyLineRow = 25;
constexpr short kMessageRow = 25;
constexpr short kMessageColumn = 32;
constexpr short kMessageWidth = 8;
// The first row below everything the game writes.
constexpr short kFirstUnusedRow = 26;

// The top-left corner of small grid (gridRow, gridColumn).
constexpr short gridLeft(int gridColumn) {
  return static_cast<short>(kGridColumnStep * gridColumn);
}
constexpr short gridTop(int gridRow) {
  return static_cast<short>(kGridRowStep * gridRow);
}

// The first of the two columns of a cell's glyph, and its row.
constexpr short cellColumn(int gridColumn, int column) {
  return static_cast<short>(gridLeft(gridColumn) + kCellColumnStep * column + 2);
}
constexpr short cellRow(int gridRow, int row) {
  return static_cast<short>(gridTop(gridRow) + kCellRowStep * row + 1);
}

}  // namespace screen_map

#endif  // SCREEN_MAP_H
