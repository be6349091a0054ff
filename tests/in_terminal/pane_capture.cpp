/*
 * Turns the text and escape sequences of a captured pane into a grid of cells that tests can query
 * by column and row. parseCapture walks the capture once: colour sequences change a running pen,
 * and a printed character is stored with the pen's current state at the current position. The
 * column advances by the character's display width, not by its bytes, so a wrong width shifts the
 * rest of the row. The queries on PaneGrid rely on a wide character having an empty second cell,
 * which lets them join cell texts into the original string.
 */
#include "pane_capture.h"

#include <locale.h>

#include <cwchar>

namespace quelmora::terminal_testing {
namespace {

constexpr char kEscape = '\033';
constexpr int kBasicColours = 8;
constexpr int kBrightOffset = 8;

// The attributes in force while parsing. They last until a sequence changes them, across line ends
// too.
struct Pen {
  int foreground = kDefaultColour;
  int background = kDefaultColour;
  bool bold = false;
  bool reverse = false;
  bool underline = false;
  bool blink = false;
};

// An extended colour (38/48 followed by 5;n or 2;r;g;b) starting at values[i]; moves i past it.
int extendedColour(const std::vector<int>& values, std::size_t& i) {
  // Leaves i on the last number used, so that the caller's ++i goes on after the colour. Otherwise
  // the 5 in "38;5;200" would be read again as blink. When numbers are missing, i stays and the
  // default colour is returned.
  if (i + 2 < values.size() && values[i + 1] == 5) {
    i += 2;
    return values[i];
  }
  if (i + 4 < values.size() && values[i + 1] == 2) {
    // 1;2;3 becomes 0x010203. The flag bit above the 24 colour bits keeps it apart from palette
    // indexes: without it, RGB 0;0;5 would equal palette colour 5.
    const int rgb = values[i + 2] << 16 | values[i + 3] << 8 | values[i + 4];
    i += 4;
    return kRgbFlag | rgb;
  }
  return kDefaultColour;
}

void applySgr(Pen& pen, const std::string& text) {
  // An empty text gives one 0, so ESC [ m resets the pen just as ESC [ 0 m does.
  const std::vector<int> values = controlParameters(text);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int v = values[i];
    if (v == 0) {
      pen = Pen{};
    } else if (v == 1) {
      pen.bold = true;
    } else if (v == 22) {
      pen.bold = false;
    } else if (v == 4) {
      pen.underline = true;
    } else if (v == 24) {
      pen.underline = false;
    } else if (v == 5) {
      pen.blink = true;
    } else if (v == 25) {
      pen.blink = false;
    } else if (v == 7) {
      pen.reverse = true;
    } else if (v == 27) {
      pen.reverse = false;
    } else if (v >= 30 && v < 30 + kBasicColours) {
      pen.foreground = v - 30;
    } else if (v == 38) {
      pen.foreground = extendedColour(values, i);
    } else if (v == 39) {
      pen.foreground = kDefaultColour;
    } else if (v >= 40 && v < 40 + kBasicColours) {
      pen.background = v - 40;
    } else if (v == 48) {
      pen.background = extendedColour(values, i);
    } else if (v == 49) {
      pen.background = kDefaultColour;
    } else if (v >= 90 && v < 90 + kBasicColours) {
      // Bright colours follow the basic ones in the palette: 97 gives 97 - 90 + 8 = 15.
      pen.foreground = v - 90 + kBrightOffset;
    } else if (v >= 100 && v < 100 + kBasicColours) {
      pen.background = v - 100 + kBrightOffset;
    }
  }
}

// Decodes one UTF-8 character at `text[i]`; returns its length (1 for a stray byte).
std::size_t decodeUtf8(const std::string& text, std::size_t i, char32_t& character) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // A character cut off by the end of the text is taken as a single byte, so the loop below does
  // not read past the end.
  if (i + length > text.size()) length = 1;
  // Keeps the lead byte's payload bits: for three bytes the mask is 0xFF >> 4 = 0x0F. E3 80 80
  // starts as 3, then becomes 0xC0 and 0x3000 as six bits are added from each following byte.
  character = length == 1 ? lead : lead & (0xFF >> (length + 1));
  for (std::size_t k = 1; k < length; ++k) {
    character = character << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  }
  return length;
}

}  // namespace

int utf8TerminalWidth(char32_t character) {
  // Created once and kept for the life of the process. If the system has no such locale, the
  // global one is used instead, and widths then depend on it.
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  const locale_t previous = uselocale(utf8 != static_cast<locale_t>(0) ? utf8 : LC_GLOBAL_LOCALE);
  const int width = wcwidth(static_cast<wchar_t>(character));
  // uselocale affects the calling thread alone; restoring the previous value keeps the switch from
  // leaking into the code under test.
  uselocale(previous);
  return width;
}

// The result has at least one element, and a trailing separator adds a 0. Colons separate like
// semicolons; other characters are skipped.
std::vector<int> controlParameters(const std::string& text) {
  std::vector<int> values(1, 0);
  for (char c : text) {
    if (c == ';' || c == ':') {
      values.push_back(0);
    } else if (c >= '0' && c <= '9') {
      values.back() = values.back() * 10 + (c - '0');
    }
  }
  return values;
}

PaneGrid::PaneGrid(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns * rows)) {}

const PaneCell& PaneGrid::cell(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return outside_;
  return cells_[row * columns_ + column];
}

// The result can have fewer characters than `width`, since a wide character's second cell adds
// nothing. Columns outside the pane add blanks.
std::string PaneGrid::text(int column, int row, int width) const {
  std::string out;
  for (int x = column; x < column + width; ++x) out += cell(x, row).text;
  return out;
}

std::string PaneGrid::rowText(int row) const {
  std::string out = text(0, row, columns_);
  // For a row of blanks find_last_not_of gives npos, and npos + 1 is 0, so the whole string is
  // erased.
  out.erase(out.find_last_not_of(' ') + 1);
  return out;
}

std::string PaneGrid::toString() const {
  std::string out;
  for (int row = 0; row < rows_; ++row) out += rowText(row) + "\n";
  return out;
}

// Searches row by row, so text wrapped onto the next row is not found.
bool PaneGrid::contains(const std::string& text) const {
  for (int row = 0; row < rows_; ++row) {
    if (this->text(0, row, columns_).find(text) != std::string::npos) return true;
  }
  return false;
}

PaneGrid parseCapture(const std::string& captured, int columns, int rows, CharacterWidth widthOf) {
  PaneGrid grid(columns, rows);
  Pen pen;
  int row = 0;
  int column = 0;
  for (std::size_t i = 0; i < captured.size() && row < rows;) {
    const char c = captured[i];
    if (c == '\n') {
      ++row;
      column = 0;
      ++i;
      continue;
    }
    if (c == kEscape && i + 1 < captured.size() && captured[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < captured.size() && !(captured[end] >= '@' && captured[end] <= '~')) ++end;
      // A sequence ends at its first byte from '@' to '~'. Those ending in something other than
      // 'm' are skipped without effect, and an unfinished one ends the parse, as i then lies past
      // the text.
      if (end < captured.size() && captured[end] == 'm') {
        applySgr(pen, captured.substr(i + 2, end - i - 2));
      }
      i = end + 1;
      continue;
    }
    char32_t character = 0;
    const std::size_t length = decodeUtf8(captured, i, character);
    const std::string text = captured.substr(i, length);
    i += length;
    const int width = widthOf != nullptr ? widthOf(character) : utf8TerminalWidth(character);
    if (width == 0 && column > 0) {
      grid.at(column - 1, row).text += text;  // a combining mark joins the character before it
      continue;
    }
    // Characters beyond the right edge are dropped until the next newline; they do not wrap.
    if (column >= columns) continue;
    PaneCell& cell = grid.at(column, row);
    cell = {text,        pen.foreground, pen.background, pen.bold,
            pen.reverse, pen.underline,  pen.blink,      false};
    ++column;
    // A wide character in the last column gets no continuation cell, which would lie outside the
    // row.
    if (width == 2 && column < columns) {
      grid.at(column, row) = {"",          pen.foreground, pen.background, pen.bold,
                              pen.reverse, pen.underline,  pen.blink,      true};
      ++column;
    }
  }
  return grid;
}

}  // namespace quelmora::terminal_testing
