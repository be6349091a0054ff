// Where a terminal's cursor stands after what a program writes, to answer the program's cursor
// position requests (ESC [ 6 n) as a terminal does: absolute and relative moves, carriage return,
// line feed, backspace, and printed UTF-8 characters by the columns they take. The board's glyphs
// ("─", "│", "○", "×"...) take one column, or two on a terminal that draws East Asian ambiguous
// characters wide. It also follows the alternate scroll mode (ESC [ ? 1007 h and l), to answer
// requests for its state (ESC [ ? 1007 $ p) as a terminal that has the mode does, or not at all.
// Everything else a program writes is passed over.
#pragma once

#include <string>

namespace quelmora::testing {

// How a terminal answers cursor position requests: drawing the board's glyphs one column wide or
// two, or not at all (a terminal that does not report its cursor).
enum class CursorAnswers { Narrow, AmbiguousWide, None };

// The terminal's alternate scroll mode (the mouse wheel sent as arrow keys on the alternate
// screen) as it starts, or Unanswered: a terminal that does not answer requests for it.
enum class AlternateScroll { Unanswered, On, Off };

class TerminalCursor {
 public:
  TerminalCursor(int columns, int rows, CursorAnswers answers,
                 AlternateScroll alternateScroll = AlternateScroll::Unanswered);

  // Follows `output`; returns what the terminal answers to it.
  std::string feed(const char* output, std::size_t count);

 private:
  enum class State { Text, Escape, Csi, Osc, Charset };

  void take(char32_t character, std::string& replies);
  void control(char final, std::string& replies);
  void print(char32_t character);
  int parameter(int index) const;
  void clamp();

  int columns_;
  int rows_;
  CursorAnswers answers_;
  AlternateScroll alternateScroll_;
  int row_ = 1;
  int column_ = 1;
  State state_ = State::Text;
  std::string parameters_;
  char32_t pending_ = 0;  // a UTF-8 character being put together
  int continuationBytes_ = 0;
};

}  // namespace quelmora::testing
