// The new game's screen, written into the model as GBK bytes.
#include "board_screen.h"

#include <string>

namespace quelmora::testing {
namespace {

// "[0] 读取存档\t[1]新游戏"
constexpr char kMenu[] = "[0] \xB6\xC1\xC8\xA1\xB4\xE6\xB5\xB5\t[1]\xD0\xC2\xD3\xCE\xCF\xB7";
// "┌─┬─┬─┐", "├─┼─┼─┤", "└─┴─┴─┘"
constexpr char kTop[] = "\xA9\xB0\xA9\xA4\xA9\xD0\xA9\xA4\xA9\xD0\xA9\xA4\xA9\xB4";
constexpr char kInner[] = "\xA9\xC0\xA9\xA4\xA9\xE0\xA9\xA4\xA9\xE0\xA9\xA4\xA9\xC8";
constexpr char kBottom[] = "\xA9\xB8\xA9\xA4\xA9\xD8\xA9\xA4\xA9\xD8\xA9\xA4\xA9\xBC";
// "│　│　│　│"
constexpr char kCells[] = "\xA9\xA6\xA1\xA1\xA9\xA6\xA1\xA1\xA9\xA6\xA1\xA1\xA9\xA6";
// One full-width space, the same bytes kCells holds between two bars, so writing it repaints a
// whole cell interior and leaves the bars alone.
constexpr char kEmpty[] = "\xA1\xA1";
// "Player:1\t 你可以在任意区块下子"
constexpr char kStatus[] =
    "Player:1\t \xC4\xE3\xBF\xC9\xD2\xD4\xD4\xDA\xC8\xCE\xD2\xE2\xC7\xF8\xBF\xE9\xCF\xC2\xD7\xD3";
// "[s] 保存\t[q]退出"
constexpr char kKeys[] = "[s] \xB1\xA3\xB4\xE6\t[q]\xCD\xCB\xB3\xF6";

void write(termconsole::ScreenModel& model, int x, int y, const std::string& bytes) {
  model.setWritePosition(x, y);
  model.write(bytes.data(), bytes.size());
}

}  // namespace

void drawNewGameScreen(termconsole::ScreenModel& model, const CellPlace& cursor) {
  model.reset();
  model.clear();
  write(model, 0, 0, kMenu);
  // Set only after the menu is written, so that line keeps the attribute the model has after
  // reset.
  model.setAttribute(kPlainAttribute);
  for (int R = 0; R < 3; ++R) {
    for (int C = 0; C < 3; ++C) {
      // A grid is seven double-byte characters wide and seven rows high, so steps of 16 columns
      // and 8 rows leave gaps of two columns and one row. The last grid ends on row 22, just above
      // the status line.
      const int x = 16 * C;
      const int y = 8 * R;
      for (int r = 0; r < 3; ++r) {
        write(model, x, y + 2 * r, r == 0 ? kTop : kInner);
        write(model, x, y + 2 * r + 1, kCells);
      }
      write(model, x, y + 6, kBottom);
    }
  }
  write(model, 0, 23, kStatus);
  write(model, 0, 25, kKeys);
  model.setAttribute(kPlayer1Cursor);
  // Written after the grids, which would otherwise overwrite the highlight.
  write(model, glyphColumn(cursor), glyphRow(cursor), kEmpty);
  model.setAttribute(kPlainAttribute);
}

}  // namespace quelmora::testing
