// Board, status line and screen-map checks on a tmux pane.
#include "pane_board.h"

#include <sstream>
#include <utility>

namespace quelmora::terminal_testing {
namespace {

using testing::BoardView;
using testing::CellPlace;
using testing::CellView;

// The ideographic space U+3000, not an ASCII blank. A square painted over with plain blanks
// therefore reads as -1 in stoneOf rather than as an empty square.
constexpr char kEmpty[] = "\u3000";     // "　"
constexpr char kPlayer1[] = "\u25CB";   // "○"
constexpr char kPlayer2[] = "\u00D7";   // "×"
constexpr char kVertical[] = "\u2502";  // "│"
constexpr char kHorizontal[] = "\u2500";
// Frame glyphs at columns x0 + 4k of frame rows 0, 2, 4, 6 of a small grid.
constexpr const char* kFrameJoints[4][4] = {
    {"\u250C", "\u252C", "\u252C", "\u2510"},  // ┌ ┬ ┬ ┐
    {"\u251C", "\u253C", "\u253C", "\u2524"},  // ├ ┼ ┼ ┤
    {"\u251C", "\u253C", "\u253C", "\u2524"},
    {"\u2514", "\u2534", "\u2534", "\u2518"},  // └ ┴ ┴ ┘
};
constexpr int kStatusRow = 23;
// "Player:" fills columns 0 to 6, the digit column 7 and nine blanks columns 8 to 16, so the
// sentence begins at 17.
constexpr int kStatusTextColumn = 17;
// Either sentence is ten characters of two columns. PaneGrid::text adds nothing for a continuation
// cell, so reading 20 columns gives back exactly those ten characters.
constexpr int kStatusTextWidth = 20;
constexpr char kBoundText[] = "你只能在当前区块下子";
constexpr char kFreeText[] = "你可以在任意区块下子";
constexpr int kMessageRow = 25;
constexpr int kKeyRow = 25;
constexpr char kKeyLine[] = "[s] 保存        [q]退出";
// Counted in columns, not characters: 4 for "[s] ", 4 for the two wide characters, 8 blanks, 3 for
// "[q]" and 4 for the last two wide characters.
constexpr int kKeyLineWidth = 23;
constexpr int kMessageColumn = 32;
constexpr int kMessageWidth = 8;
// Three grids of 14 columns and two gaps of 2 make 46. As a loop bound it is exclusive for the
// board itself; boardLinesUp includes it to check the column just right of the board.
constexpr int kBoardRight = 46;  // the board's columns are 0 to 45
constexpr int kGridRows = 23;    // the board's rows are 0 to 22
// A small grid and the gap after it: 14 columns and 2, 7 rows and 1.
constexpr int kGridPitchColumns = 16;
constexpr int kGridPitchRows = 8;
// The remainder of a gap row divided by the pitch: rows 7 and 15 both leave 7. Row 23 would too,
// but kGridRows ends the loop before it.
constexpr int kGapRow = 7;

// Compares the whole cell text, so a glyph with a combining mark joined to it is no stone and
// gives -1.
int stoneOf(const std::string& glyph) {
  if (glyph == kEmpty) return 0;
  if (glyph == kPlayer1) return 1;
  if (glyph == kPlayer2) return 2;
  return -1;
}

// `player` is the one to move, for a terminal where both players' cursors look alike.
std::uint16_t attributeOf(const CellLook& look, const BoardLooks& looks, int player) {
  // When both cursors look the same, the playerOneCursor entry below matches first, so that entry
  // has to carry player two's attribute on player two's turn. With an unreadable status line
  // `player` is 0 and the cursor counts as player one's.
  const bool cursorOfPlayerTwo = looks.playerOneCursor == looks.playerTwoCursor && player == 2;
  const std::pair<CellLook, std::uint16_t> known[] = {
      {looks.plain, testing::kPlainAttribute},
      {looks.playerOneLine, testing::kGreenAttribute},
      {looks.playerTwoLine, testing::kRedAttribute},
      {looks.playerOneCursor,
       cursorOfPlayerTwo ? testing::kPlayer2Cursor : testing::kPlayer1Cursor},
      {looks.playerTwoCursor, testing::kPlayer2Cursor},
  };
  // The first match wins, so the order of the table decides when a terminal shows two of these
  // looks alike.
  for (const auto& [candidate, attribute] : known) {
    if (look == candidate) return attribute;
  }
  // Tested after the unmarked looks and before the derived marked ones: this look has an attribute
  // of its own, which the loop below would not give it.
  if (look == looks.markedStone) return testing::kMarkedStoneAttribute;
  // A mark laid over a known look is that look with underline set and blink as the terminal's
  // marks have it. The result keeps the base attribute and adds the mark bit, so a caller can
  // still tell what lies under the mark.
  for (const auto& [candidate, attribute] : known) {
    CellLook marked = candidate;
    marked.underline = true;
    marked.blink = looks.markBlinks;
    if (look == marked) return static_cast<std::uint16_t>(attribute | testing::kMarkAttribute);
  }
  return kUnknownAttribute;
}

// The second column of a two-column glyph: the glyph's own continuation when the terminal gives
// it two columns, else the filler the front end draws (a line after a frame joint, a blank after
// anything else).
bool secondColumnFits(const PaneCell& second, const std::string& filler) {
  // An empty text with wideContinuation set passes whatever the filler is; a glyph one column wide
  // needs the exact filler beside it.
  return second.wideContinuation || second.text == filler;
}

}  // namespace

BoardView readPaneBoard(const PaneGrid& pane, const BoardLooks& looks) {
  // Read before the cells, because attributeOf needs the player to move when the cursors look
  // alike. A missing status line does not stop the board from being read.
  const std::optional<testing::StatusLine> status = readPaneStatus(pane);
  const int player = status ? status->player : 0;
  BoardView board{};
  for (int R = 0; R < 3; ++R) {
    for (int C = 0; C < 3; ++C) {
      for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
          const CellPlace place{R, C, r, c};
          const PaneCell& first = pane.cell(testing::glyphColumn(place), testing::glyphRow(place));
          const PaneCell& second =
              pane.cell(testing::glyphColumn(place) + 1, testing::glyphRow(place));
          CellView& view = board.cells[R][C][r][c];
          // A known glyph with something foreign in its second column gives -1, so a half
          // overwritten stone is not taken for a whole one.
          view.stone = secondColumnFits(second, " ") ? stoneOf(first.text) : -1;
          // Both columns must have one look. A cursor colour covering just half of a square thus
          // becomes kUnknownAttribute instead of passing for a cursor.
          view.attribute = lookOf(first) == lookOf(second)
                               ? attributeOf(lookOf(first), looks, player)
                               : kUnknownAttribute;
        }
      }
    }
  }
  return board;
}

// Cuts the row into four fixed fields and requires an exact match of each, so a shifted, cut off
// or differently worded line gives nullopt. The second value of the result is true for the
// sentence that binds the player to the current grid.
std::optional<testing::StatusLine> readPaneStatus(const PaneGrid& pane) {
  const std::string head = pane.text(0, kStatusRow, 7);
  const std::string player = pane.text(7, kStatusRow, 1);
  const std::string gap = pane.text(8, kStatusRow, kStatusTextColumn - 8);
  const std::string text = pane.text(kStatusTextColumn, kStatusRow, kStatusTextWidth);
  if (head != "Player:" || (player != "1" && player != "2") || gap != std::string(9, ' ')) {
    return std::nullopt;
  }
  if (text == kBoundText) return testing::StatusLine{player[0] - '0', true};
  if (text == kFreeText) return testing::StatusLine{player[0] - '0', false};
  return std::nullopt;
}

::testing::AssertionResult boardLinesUp(const PaneGrid& pane, int rows) {
  // Faults are collected rather than returned at the first one, so that a failure lists every
  // misplaced glyph together with the pane.
  std::ostringstream problems;
  auto expectGlyph = [&](int column, int row, const std::string& glyph, const std::string& filler) {
    // Rows below the part shown are skipped here, which lets the loops below run over the whole
    // board whatever `rows` is.
    if (row >= rows) return;
    if (pane.cell(column, row).text != glyph ||
        !secondColumnFits(pane.cell(column + 1, row), filler)) {
      problems << "column " << column << ", row " << row << ": \"" << pane.text(column, row, 2)
               << "\", not \"" << glyph << "\"\n";
    }
  };
  for (int R = 0; R < 3; ++R) {
    for (int C = 0; C < 3; ++C) {
      const int x0 = 16 * C;
      const int y0 = 8 * R;
      for (int line = 0; line < 4; ++line) {
        for (int k = 0; k < 4; ++k) {
          // Joints stand 4 columns apart: for C = 2 and k = 3 the column is 32 + 12 = 44. The
          // first three joints are followed by a line, the right-hand one by a blank, since the
          // frame ends there.
          expectGlyph(x0 + 4 * k, y0 + 2 * line, kFrameJoints[line][k], k < 3 ? kHorizontal : " ");
          // The two columns between a joint's pair and the next joint. For the first grid's top
          // line the joints are at 0, 4, 8 and 12, and these pieces at 2, 6 and 10.
          if (k < 3) expectGlyph(x0 + 4 * k + 2, y0 + 2 * line, kHorizontal, kHorizontal);
        }
      }
      for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 4; ++k) expectGlyph(x0 + 4 * k, y0 + 2 * r + 1, kVertical, " ");
        for (int c = 0; c < 3; ++c) {
          const int column = x0 + 4 * c + 2;
          // A square may hold a stone or be empty, and both pass. The call inside is reached just
          // for a glyph that is none of the three, so it serves to report the square as a
          // mismatch, still subject to the `rows` limit.
          if (stoneOf(pane.cell(column, y0 + 2 * r + 1).text) < 0) {
            expectGlyph(column, y0 + 2 * r + 1, kEmpty, " ");
          }
        }
      }
    }
  }
  // The second bound keeps the check on the board when `rows` is larger, because the status line
  // on row 23 is not blank.
  for (int row = 0; row < rows && row < 23; ++row) {
    const bool gapRow = row == 7 || row == 15;
    // Runs up to and including column 46, one past the last frame's second column, so a row pushed
    // to the right by a glyph of the wrong width shows up there.
    for (int column = 0; column <= kBoardRight; ++column) {
      const bool gapColumn =
          column == 14 || column == 15 || column == 30 || column == 31 || column == kBoardRight;
      if ((gapRow || gapColumn) && pane.cell(column, row).text != " ") {
        problems << "column " << column << ", row " << row << " is not blank\n";
      }
    }
  }
  if (problems.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << problems.str() << pane.toString();
}

::testing::AssertionResult gapsKeepTheTerminalsBackground(const PaneGrid& pane) {
  std::ostringstream problems;
  auto expectGap = [&](int column, int row) {
    const PaneCell& cell = pane.cell(column, row);
    // Black painted explicitly is palette index 0 and differs from kDefaultColour, even if both
    // look the same on screen. Reverse video is refused too, as it would show the foreground
    // colour as background.
    if (cell.text != " " || cell.background != kDefaultColour || cell.reverse) {
      problems << "column " << column << ", row " << row << ": \"" << cell.text << "\" "
               << lookOf(cell) << "\n";
    }
  };
  for (int row = 0; row < kGridRows; ++row) {
    if (row % kGridPitchRows == kGapRow) {
      // A gap row is checked across the full board width, the crossings with the gap columns
      // included, so the column check below is skipped for it.
      for (int column = 0; column < kBoardRight; ++column) expectGap(column, row);
      continue;
    }
    // Gap 1 is columns 14 and 15, gap 2 columns 30 and 31.
    for (int gap = 1; gap < 3; ++gap) {
      expectGap(kGridPitchColumns * gap - 2, row);
      expectGap(kGridPitchColumns * gap - 1, row);
    }
  }
  if (problems.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << problems.str() << pane.toString();
}

::testing::AssertionResult textLinesWhole(const PaneGrid& pane) {
  std::ostringstream problems;
  if (!readPaneStatus(pane)) problems << "no whole status line on row " << kStatusRow << "\n";
  if (pane.text(0, kKeyRow, kKeyLineWidth) != kKeyLine) {
    problems << "no whole key line on row " << kKeyRow << "\n";
  }
  // Rows 24 and 26. A line too long for the pane, or drawn wider than expected, would continue
  // there. rowText drops trailing blanks, so a blank row comes back empty.
  for (int row : {kStatusRow + 1, kKeyRow + 1}) {
    if (!pane.rowText(row).empty()) problems << "row " << row << " is not blank\n";
  }
  if (problems.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << problems.str() << pane.toString();
}

// Goes through the rows of the screen, not grid by grid: r runs outside C, so the three grids of a
// row are printed side by side. A square takes three characters in each case, which keeps the
// columns aligned.
std::string describe(const BoardView& board) {
  std::ostringstream out;
  for (int R = 0; R < 3; ++R) {
    for (int r = 0; r < 3; ++r) {
      for (int C = 0; C < 3; ++C) {
        for (int c = 0; c < 3; ++c) {
          const CellView& view = board.cells[R][C][r][c];
          const char stone = view.stone == 0   ? '.'
                             : view.stone == 1 ? 'o'
                             : view.stone == 2 ? 'x'
                                               : '?';
          switch (view.attribute) {
            case testing::kPlainAttribute:
              out << ' ' << stone << ' ';
              break;
            case testing::kGreenAttribute:
              out << 'g' << stone << ' ';
              break;
            case testing::kRedAttribute:
              out << 'r' << stone << ' ';
              break;
            case testing::kPlayer1Cursor:
              out << '[' << stone << ']';
              break;
            case testing::kPlayer2Cursor:
              out << '{' << stone << '}';
              break;
            default:
              // kUnknownAttribute has all 16 bits set and so contains the mark bit; without this
              // first test an unknown look would be printed as marked. Marked squares lose their
              // colour in this text.
              if (view.attribute != kUnknownAttribute &&
                  (view.attribute & testing::kMarkAttribute) != 0) {
                out << '_' << stone << '_';
              } else {
                out << '!' << stone << '!';
              }
          }
        }
        out << (C < 2 ? " | " : "\n");
      }
    }
    if (R < 2) out << "\n";
  }
  return out.str();
}

// Eight columns hold at most four wide characters. Blanks in an unfilled field are kept, so a
// shorter message comes back padded.
std::string messageField(const PaneGrid& pane) {
  return pane.text(kMessageColumn, kMessageRow, kMessageWidth);
}

}  // namespace quelmora::terminal_testing
