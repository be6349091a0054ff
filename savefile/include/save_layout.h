// The save file's 186 numbers in their order, and the range each must lie in: what a save holds,
// checked by the file's reader and by whatever carries a save elsewhere (the duel sends one to the
// friend's program, which writes its own file). Plain C++ without the console, so that any room
// may take it.
#ifndef SAVE_LAYOUT_H
#define SAVE_LAYOUT_H

#include <cstddef>

namespace save_layout {

// Where each part of the record (saved_game.h) stands among the numbers: the cursor's cell and the
// current small grid (row, column each), limit, side; then the stones, the winning-line marks, the
// grids' results and their stone counts, the last index of each array running fastest.
constexpr std::size_t kCursorRow = 0;
constexpr std::size_t kCursorColumn = 1;
constexpr std::size_t kGridRow = 2;
constexpr std::size_t kGridColumn = 3;
constexpr std::size_t kLimit = 4;
constexpr std::size_t kSide = 5;
constexpr std::size_t kBoard = 6;
constexpr std::size_t kCellCount = 81;
constexpr std::size_t kLineMarks = kBoard + kCellCount;
constexpr std::size_t kGridResults = kLineMarks + kCellCount;
constexpr std::size_t kGridCount = 9;
constexpr std::size_t kStoneCounts = kGridResults + kGridCount;
constexpr std::size_t kCount = kStoneCounts + kGridCount;

// The smallest and the largest value a number may take.
struct Range {
  int low;
  int high;
};
constexpr Range kCoordinate = {0, 2};  // a board position's row or column
constexpr Range kBinding = {0, 1};     // limit: 0 free choice, 1 bound to the current grid
constexpr Range kPlayer = {1, 2};      // the player to move
constexpr Range kStone = {0, 2};       // 0 empty, 1 or 2 a player's stone
constexpr Range kLineMark = {0, 2};    // 1 or 2 on the cells of the line that won a grid
constexpr Range kGridResult = {0, 3};  // 0 open, 1 or 2 won by that player, 3 full
constexpr Range kStoneCount = {0, 9};  // stones in a small grid

// The range of the number at `index`, below kCount.
constexpr Range rangeAt(std::size_t index) {
  if (index == kLimit) return kBinding;
  if (index == kSide) return kPlayer;
  if (index < kBoard) return kCoordinate;
  if (index < kLineMarks) return kStone;
  if (index < kGridResults) return kLineMark;
  if (index < kStoneCounts) return kGridResult;
  return kStoneCount;
}

}  // namespace save_layout

#endif  // SAVE_LAYOUT_H
