// A tmux pane as a grid of cells: what `capture-pane -p -e -N` prints (text with the SGR escape
// sequences for colours and attributes), parsed into characters, colours, bold, reverse video and
// underline per cell.
#pragma once

#include <string>
#include <vector>

namespace quelmora::terminal_testing {

// Colours as tmux keeps them: the terminal's default, a palette index 0 to 255 (the 16 basic
// ones at 0 to 15, bright ones at 8 to 15), or an RGB colour.
constexpr int kDefaultColour = -1;
constexpr int kRgbFlag = 0x1000000;

// The numbers of a control sequence's parameters: "1;5" is {1, 5}, an empty one 0.
std::vector<int> controlParameters(const std::string& text);

struct PaneCell {
  // The character as UTF-8; empty for the second column of a wide character.
  std::string text = " ";
  int foreground = kDefaultColour;
  int background = kDefaultColour;
  bool bold = false;
  bool reverse = false;
  bool underline = false;
  bool blink = false;
  bool wideContinuation = false;
};

class PaneGrid {
 public:
  PaneGrid(int columns, int rows);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // Out-of-range positions give a blank default cell, so that a test fails on its expectation
  // rather than on an index.
  const PaneCell& cell(int column, int row) const;
  PaneCell& at(int column, int row) { return cells_[row * columns_ + column]; }

  // The characters of columns [column, column + width) of `row`.
  std::string text(int column, int row, int width) const;
  // A whole row without trailing blanks.
  std::string rowText(int row) const;
  // Every row, for failure messages.
  std::string toString() const;
  bool contains(const std::string& text) const;

 private:
  int columns_;
  int rows_;
  std::vector<PaneCell> cells_;
  PaneCell outside_;
};

// How many columns the terminal gives a character.
using CharacterWidth = int (*)(char32_t character);

// The widths of the C library's UTF-8 locale, as tmux's own, whatever the test process's locale.
int utf8TerminalWidth(char32_t character);

// Parses the output of `capture-pane -p -e -N` of a pane of that size. Character widths follow
// the UTF-8 width tables of the C library, as tmux's do, unless the tmux server was given other
// widths: then `widthOf` names them.
PaneGrid parseCapture(const std::string& captured, int columns, int rows,
                      CharacterWidth widthOf = nullptr);

}  // namespace quelmora::terminal_testing
