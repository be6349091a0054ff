// The board as drawn from the record: frames and glyphs in white on blank gaps, and the cells of
// winning lines in the winner's colour, the glyph following the stone and the colour the mark.
#include <gtest/gtest.h>

#include "board_screen.h"
#include "game.h"
#include "play_helpers.h"
#include "saved_game.h"

namespace quelmora::testing {
namespace {

// The board is drawn in white on the cleared screen; only the cursor cell differs. The gaps
// between small grids stay blank.
TEST(BoardDrawing, NewBoardIsWhiteWithBlankGaps) {
  GameHarness game;
  game.keys().then("1");
  EXPECT_FALSE(game.run());
  for (int y = 0; y < 23; ++y) {
    for (int x = 0; x < 47; ++x) {
      const bool gap = y == 7 || y == 15 || x == 14 || x == 15 || x == 30 || x == 31 || x == 46;
      if (gap) {
        EXPECT_EQ(game.textAt(x, y, 1), " ") << "column " << x << ", row " << y;
      } else {
        const bool cursor = y == 11 && (x == 22 || x == 23);
        EXPECT_EQ(game.attributeAt(x, y), cursor ? kPlayer1Cursor : kPlainAttribute)
            << "column " << x << ", row " << y;
      }
    }
  }
}

// The new game's screen as the tests draw it for the rooms below the game (board_screen.h) is the
// game's own, cell for cell: what those rooms' tests plan and paint is what the game shows.
TEST(BoardDrawing, NewGameScreenIsTheTestsDrawingOfIt) {
  GameHarness game;
  game.keys().then("1");
  EXPECT_FALSE(game.run());
  termconsole::ScreenModel drawn;
  drawNewGameScreen(drawn, {1, 1, 1, 1});
  for (int y = 0; y < drawn.rows(); ++y) {
    for (int x = 0; x < drawn.columns(); ++x) {
      EXPECT_TRUE(game.screen().cell(x, y) == drawn.cell(x, y)) << "column " << x << ", row " << y;
    }
  }
}

// A marked cell shows its mark's colour whatever it holds: the glyph follows the stone, the colour
// the mark, each on its own. Play marks only the winner's own stones, so no save file brings such
// a board; the test draws the record directly.
TEST(BoardDrawing, MarkColoursTheCellWhateverItsStone) {
  saved_game::Record record;
  BoardView expected{};
  for (auto& gridRow : expected.cells) {
    for (auto& grid : gridRow) {
      for (auto& row : grid) {
        for (CellView& cell : row) cell = {0, kPlainAttribute};
      }
    }
  }
  const auto put = [&](CellPlace place, int stone, int mark) {
    record.board[place.gridRow][place.gridColumn][place.row][place.column] = stone;
    record.block_color[place.gridRow][place.gridColumn][place.row][place.column] = mark;
    const std::uint16_t colour =
        mark == 1 ? kGreenAttribute : (mark == 2 ? kRedAttribute : kPlainAttribute);
    expected.cells[place.gridRow][place.gridColumn][place.row][place.column] = {stone, colour};
  };
  // Grid (0, 0): its top row marked for player 2 over a stone of each player and an empty cell.
  put({0, 0, 0, 0}, 1, 2);
  put({0, 0, 0, 1}, 2, 2);
  put({0, 0, 0, 2}, 0, 2);
  // Grid (2, 2): its main diagonal marked for player 1 over a stone of each player and an empty
  // cell.
  put({2, 2, 0, 0}, 2, 1);
  put({2, 2, 1, 1}, 1, 1);
  put({2, 2, 2, 2}, 0, 1);
  // Stones without a mark stay white.
  put({1, 1, 0, 0}, 1, 0);
  put({1, 1, 0, 1}, 2, 0);

  GameHarness game;
  drawBoard(record);
  const BoardView shown = readBoard(game.screen());
  for (int R = 0; R < 3; ++R) {
    for (int C = 0; C < 3; ++C) {
      for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
          const CellPlace place = {R, C, r, c};
          EXPECT_EQ(shown.at(place), expected.at(place)) << place << "\n" << game.screenText();
        }
      }
    }
  }
}

}  // namespace
}  // namespace quelmora::testing
