// The rules of play, as the screen shows them from one key read to the next.
#include "turn_watcher.h"

#include <cstdlib>

#include "record_checks.h"
#include "screen_text.h"
#include "three_in_a_row.h"

namespace quelmora::fuzz {
namespace {

using testing::BoardView;
using testing::CellPlace;
using testing::CellView;

template <typename Visit>
void forEachPlace(Visit visit) {
  for (int gridRow = 0; gridRow < 3; ++gridRow) {
    for (int gridColumn = 0; gridColumn < 3; ++gridColumn) {
      for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
          visit(CellPlace{gridRow, gridColumn, row, column});
      }
    }
  }
}

// A grid's line colour: 1 green, 2 red, 0 none.
int lineColourOf(const BoardView& board, int gridRow, int gridColumn) {
  for (const auto& row : board.cells[gridRow][gridColumn]) {
    for (const CellView& cell : row) {
      if (cell.attribute == testing::kGreenAttribute) return 1;
      if (cell.attribute == testing::kRedAttribute) return 2;
    }
  }
  return 0;
}

bool isOpen(const BoardView& board, int gridRow, int gridColumn) {
  return lineColourOf(board, gridRow, gridColumn) == 0 && board.stonesIn(gridRow, gridColumn) < 9;
}

bool bigBoardLine(const BoardView& board, int player) {
  int won[3][3];
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) won[row][column] = lineColourOf(board, row, column);
  }
  return hasLine(won, player);
}

// Every glyph readable; each grid shows no coloured cell or exactly three, in a line, in the
// colour of the stones on them.
std::string boardFault(const BoardView& board) {
  for (int gridRow = 0; gridRow < 3; ++gridRow) {
    for (int gridColumn = 0; gridColumn < 3; ++gridColumn) {
      int marks[3][3] = {};
      int count = 0;
      for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
          const CellView& cell = board.cells[gridRow][gridColumn][row][column];
          if (cell.stone < 0) return describe({gridRow, gridColumn, row, column}) + " is garbled";
          const int colour = cell.attribute == testing::kGreenAttribute ? 1
                             : cell.attribute == testing::kRedAttribute ? 2
                                                                        : 0;
          if (colour != 0 && cell.stone != colour) {
            return describe({gridRow, gridColumn, row, column}) + " coloured for the other player";
          }
          marks[row][column] = colour;
          count += colour != 0 ? 1 : 0;
        }
      }
      if (count == 0) continue;
      const int player = lineColourOf(board, gridRow, gridColumn);
      if (count != 3 || !hasLine(marks, player)) {
        return describeGrid(gridRow, gridColumn) + ": the coloured cells are no single line";
      }
    }
  }
  return "";
}

// The grid where the cursor starts after a stone on `stone`: the target grid when it is open,
// else the first open grid in reading order.
std::optional<CellPlace> startOfTurn(const BoardView& board, const CellPlace& stone, bool& bound) {
  bound = isOpen(board, stone.row, stone.column);
  if (bound) return CellPlace{stone.row, stone.column, 1, 1};
  for (int gridRow = 0; gridRow < 3; ++gridRow) {
    for (int gridColumn = 0; gridColumn < 3; ++gridColumn) {
      if (isOpen(board, gridRow, gridColumn)) return CellPlace{gridRow, gridColumn, 1, 1};
    }
  }
  return std::nullopt;
}

// Whether one arrow key can take the cursor from `from` to `to`: one step inside the grid, or, in
// free choice, across the grid's edge into an open grid of the same big-board row or column,
// passing over at most one grid, which must be finished.
bool oneArrowMove(const BoardView& board, const CellPlace& from, const CellPlace& to, bool bound) {
  const bool sameGrid = from.gridRow == to.gridRow && from.gridColumn == to.gridColumn;
  if (sameGrid) return std::abs(from.row - to.row) + std::abs(from.column - to.column) == 1;
  if (bound) return false;
  if (from.gridColumn == to.gridColumn && from.column == to.column) {
    const int step = to.gridRow > from.gridRow ? 1 : -1;  // down or up
    const bool edges = step == 1 ? from.row == 2 && to.row == 0 : from.row == 0 && to.row == 2;
    const bool over = std::abs(to.gridRow - from.gridRow) == 2;
    return edges && (!over || !isOpen(board, from.gridRow + step, from.gridColumn));
  }
  if (from.gridRow == to.gridRow && from.row == to.row) {
    const int step = to.gridColumn > from.gridColumn ? 1 : -1;  // right or left
    const bool edges =
        step == 1 ? from.column == 2 && to.column == 0 : from.column == 0 && to.column == 2;
    const bool over = std::abs(to.gridColumn - from.gridColumn) == 2;
    return edges && (!over || !isOpen(board, from.gridRow, from.gridColumn + step));
  }
  return false;
}

}  // namespace

std::string TurnWatcher::look(const termconsole::ScreenModel& screen) {
  if (ended_) return "a key was read after the game's end prompt";
  const BoardView board = testing::readBoard(screen);
  std::string fault = boardFault(board);
  if (!fault.empty()) return fault;

  // What changed since the last key read: at most one new stone, nothing taken away.
  std::optional<CellPlace> newStone;
  if (board_) {
    forEachPlace([&](const CellPlace& place) {
      const int before = board_->at(place).stone;
      const int now = board.at(place).stone;
      if (before != 0 && now != before && fault.empty())
        fault = describe(place) + " changed its stone";
      if (before == 0 && now != 0) {
        if (newStone && fault.empty()) fault = "two stones in one key";
        newStone = place;
      }
    });
    if (!fault.empty()) return fault;
    if (newStone && (*newStone != cursor_ || board.at(*newStone).stone != status_.player)) {
      return "a stone other than the mover's, or elsewhere than on the cursor: " +
             describe(*newStone);
    }
  } else {
    forEachPlace([&](const CellPlace& place) {
      if (board.at(place).stone != 0 && fault.empty()) fault = "a new game with stones on it";
    });
    if (!fault.empty()) return fault;
  }

  const auto status = testing::readStatusLine(screen);
  fault = status ? lookAtTurn(board, *status, newStone) : lookAtEnd(screen, board, newStone);
  board_ = board;
  return fault;
}

std::string TurnWatcher::lookAtTurn(const BoardView& board, const testing::StatusLine& status,
                                    const std::optional<CellPlace>& newStone) {
  const std::vector<CellPlace> highlighted = board.highlighted();
  if (highlighted.size() != 1) return std::to_string(highlighted.size()) + " cells highlighted";
  const CellPlace cursor = highlighted.front();
  const std::uint16_t colour =
      status.player == 1 ? testing::kPlayer1Cursor : testing::kPlayer2Cursor;
  if (board.at(cursor).attribute != colour) return "the cursor is in the other player's colour";
  if (!isOpen(board, cursor.gridRow, cursor.gridColumn)) return "the cursor is in a finished grid";
  if (bigBoardLine(board, 1) || bigBoardLine(board, 2))
    return "the big board is won, yet play goes on";

  if (!board_) {
    // A new game: player 1 in free choice, on the centre cell of the centre grid.
    if (status.player != 1 || status.bound || cursor != CellPlace{1, 1, 1, 1}) {
      return "a new game does not start with player 1, free, in the centre";
    }
  } else if (newStone) {
    bool bound = false;
    const std::optional<CellPlace> start = startOfTurn(board, *newStone, bound);
    if (status.player != 3 - status_.player) return "the turn did not pass after a stone";
    if (!start || cursor != *start || status.bound != bound) {
      return "the next turn starts elsewhere than the stone on " + describe(*newStone) + " says";
    }
  } else {
    if (status.player != status_.player || status.bound != status_.bound) {
      return "player or binding changed without a stone";
    }
    // Without a stone only the highlight may move, by one arrow key at most.
    std::string fault;
    forEachPlace([&](const CellPlace& place) {
      if (place != cursor && place != cursor_ && board.at(place) != board_->at(place) &&
          fault.empty()) {
        fault = describe(place) + " changed without a stone";
      }
    });
    if (!fault.empty()) return fault;
    if (cursor != cursor_ && !oneArrowMove(*board_, cursor_, cursor, status.bound)) {
      return "the cursor jumped from " + describe(cursor_) + " to " + describe(cursor);
    }
  }
  status_ = status;
  cursor_ = cursor;
  return "";
}

std::string TurnWatcher::lookAtEnd(const termconsole::ScreenModel& screen, const BoardView& board,
                                   const std::optional<CellPlace>& newStone) {
  ended_ = true;
  if (!newStone) return "the status line is gone, yet no stone was played";
  const std::string winText = "Player " + std::to_string(status_.player) + " win!";
  if (termconsole::cellsText(screen, 0, 23, 10) == "Game Over!") {
    if (termconsole::cellsText(screen, 16, 23, 13) != winText) return "the wrong winner is named";
    if (!bigBoardLine(board, status_.player)) return "a win without a line on the big board";
    return "";
  }
  if (termconsole::cellsText(screen, 0, 23, 16) == "游戏结束！平局！") {
    bool bound = false;
    if (bigBoardLine(board, status_.player)) return "a draw where the mover won the big board";
    if (startOfTurn(board, *newStone, bound)) return "a draw while a grid is still open";
    return "";
  }
  return "neither a turn, a win nor a draw on row 23";
}

}  // namespace quelmora::fuzz
