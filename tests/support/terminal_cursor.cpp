/*
 * Output passes through three steps: feed joins UTF-8 bytes into characters, take sorts them by
 * escape-sequence state, and print or control moves the cursor. The state, the parameters and a
 * half-received character are members, so a sequence may be split between two calls of feed at any
 * byte. Rows and columns count from 1 and are brought back onto the screen after each move.
 * Replies are gathered in the order of the requests, so each reflects only the output before it.
 */
#include "terminal_cursor.h"

#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <sstream>

#include "glyph_widths.h"

namespace quelmora::testing {
namespace {

constexpr char32_t kEscape = 0x1B;
constexpr char32_t kBell = 0x07;
constexpr int kTab = 8;

bool boardGlyph(char32_t character) {
  const auto& glyphs = termconsole::GlyphWidths::kMeasurable;
  return std::find(std::begin(glyphs), std::end(glyphs), character) != std::end(glyphs);
}

// Columns on a UTF-8 terminal, whatever this process's own locale is.
int utf8Width(char32_t character) {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  // uselocale switches the calling thread alone, and the previous locale must be put back before
  // returning.
  const locale_t previous = uselocale(utf8);
  const wchar_t text[1] = {static_cast<wchar_t>(character)};
  const int width = wcswidth(text, 1);
  uselocale(previous);
  // wcswidth gives -1 for an unprintable character, counted here as one column; a combining mark
  // keeps its 0.
  return width < 0 ? 1 : width;
}

}  // namespace

TerminalCursor::TerminalCursor(int columns, int rows, CursorAnswers answers,
                               AlternateScroll alternateScroll)
    : columns_(columns), rows_(rows), answers_(answers), alternateScroll_(alternateScroll) {}

std::string TerminalCursor::feed(const char* output, std::size_t count) {
  std::string replies;
  for (std::size_t i = 0; i < count; ++i) {
    const auto byte = static_cast<unsigned char>(output[i]);
    if (continuationBytes_ > 0 && (byte & 0xC0) == 0x80) {
      // Six bits come from each continuation byte: E2 94 80 gives 0x2, then 0x94, then 0x2500,
      // "─".
      pending_ = pending_ << 6 | (byte & 0x3F);
      if (--continuationBytes_ == 0) take(pending_, replies);
      continue;
    }
    // Any other byte abandons an unfinished character and is read afresh.
    continuationBytes_ = 0;
    if (byte >= 0xF0) {
      pending_ = byte & 0x07;
      continuationBytes_ = 3;
    } else if (byte >= 0xE0) {
      pending_ = byte & 0x0F;
      continuationBytes_ = 2;
    } else if (byte >= 0xC0) {
      pending_ = byte & 0x1F;
      continuationBytes_ = 1;
    } else {
      take(byte, replies);
    }
  }
  return replies;
}

void TerminalCursor::take(char32_t character, std::string& replies) {
  switch (state_) {
    case State::Escape:
      state_ = character == '['                       ? State::Csi
               : character == ']'                     ? State::Osc
               : character == '(' || character == ')' ? State::Charset
                                                      : State::Text;
      parameters_.clear();
      return;
    case State::Charset:
      // The character that names the set, as B in ESC ( B, is swallowed here or it would move the
      // cursor.
      state_ = State::Text;
      return;
    case State::Osc:
      if (character == kBell) state_ = State::Text;
      if (character == kEscape) state_ = State::Escape;  // ESC \ ends it
      return;
    case State::Csi:
      if (character >= 0x40 && character < 0x7F) {
        state_ = State::Text;
        control(static_cast<char>(character), replies);
      } else {
        // Marks such as ? and $ are kept with the digits, which is why control compares whole
        // strings like "?1007$".
        parameters_ += static_cast<char>(character);
      }
      return;
    case State::Text:
      if (character == kEscape) {
        state_ = State::Escape;
      } else {
        print(character);
      }
      return;
  }
}

// Index counts from 0. A field that is absent, empty or zero gives 1: with ";7", index 0 gives 1
// and index 1 gives 7.
int TerminalCursor::parameter(int index) const {
  std::istringstream fields(parameters_);
  std::string field;
  for (int i = 0; std::getline(fields, field, ';'); ++i) {
    if (i == index) return field.empty() ? 1 : std::max(1, std::atoi(field.c_str()));
  }
  return 1;
}

void TerminalCursor::control(char final, std::string& replies) {
  switch (final) {
    case 'H':
    case 'f':
      row_ = parameter(0);
      column_ = parameter(1);
      break;
    case 'd':
      row_ = parameter(0);
      break;
    case 'G':
    case '`':
      column_ = parameter(0);
      break;
    case 'A':
      row_ -= parameter(0);
      break;
    case 'B':
      row_ += parameter(0);
      break;
    case 'C':
      column_ += parameter(0);
      break;
    case 'D':
      column_ -= parameter(0);
      break;
    case 'n':
      if (parameters_ == "6" && answers_ != CursorAnswers::None) {
        replies += "\033[" + std::to_string(row_) + ";" + std::to_string(column_) + "R";
      }
      break;
    case 'h':
    case 'l':
      // Unanswered must survive h and l, or setting the mode would make a silent terminal start
      // replying.
      if (parameters_ == "?1007" && alternateScroll_ != AlternateScroll::Unanswered) {
        alternateScroll_ = final == 'h' ? AlternateScroll::On : AlternateScroll::Off;
      }
      break;
    case 'p':
      if (parameters_ == "?1007$" && alternateScroll_ != AlternateScroll::Unanswered) {
        replies += alternateScroll_ == AlternateScroll::On ? "\033[?1007;1$y" : "\033[?1007;2$y";
      }
      break;
    default:
      break;
  }
  clamp();
}

void TerminalCursor::print(char32_t character) {
  if (character == '\r') {
    column_ = 1;
  } else if (character == '\n') {
    ++row_;
  } else if (character == '\b') {
    --column_;
  } else if (character == '\t') {
    // Tab stops are at columns 1, 9, 17 and so on: column 8 goes to 9, and 9 to 17.
    column_ = (column_ - 1) / kTab * kTab + kTab + 1;
  } else if (character >= ' ') {
    const bool wide = answers_ == CursorAnswers::AmbiguousWide && boardGlyph(character);
    column_ += wide ? 2 : utf8Width(character);
  }
  clamp();
}

// Text past the last column stays there without wrapping. Both sizes must be at least 1, as
// std::clamp needs ordered bounds.
void TerminalCursor::clamp() {
  row_ = std::clamp(row_, 1, rows_);
  column_ = std::clamp(column_, 1, columns_);
}

}  // namespace quelmora::testing
