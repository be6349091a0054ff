/*
 * Builds text in layers: characterOf turns a cell into a code point, appendUtf8 encodes it, and
 * cellsText joins a range of columns, on which rowText and screenText rest.
 */
#include "screen_text.h"

#include "gbk.h"

namespace termconsole {
namespace {

// Picks the length by range, one to four bytes: U+4E2D needs three and becomes E4 B8 AD.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t characterOf(const Cell& cell) {
  if (cell.kind != CellKind::Single) return gbk::decodePair(cell.code);
  // A single byte from 0x80 up, such as a lead byte left without its trail, has no character of
  // its own.
  return cell.code < 0x80 ? static_cast<char32_t>(cell.code) : U'\uFFFD';
}

}  // namespace

std::string cellsText(const ScreenModel& model, int x, int y, int width) {
  std::string text;
  for (int column = x; column < x + width && column < model.columns(); ++column) {
    const Cell& cell = model.cell(column, y);
    // Both halves carry the whole pair, so reading the second too would print the character twice.
    if (cell.kind == CellKind::Trail) continue;
    appendUtf8(text, characterOf(cell));
  }
  return text;
}

std::string rowText(const ScreenModel& model, int y) {
  return cellsText(model, 0, y, model.columns());
}

std::string screenText(const ScreenModel& model) {
  std::string text;
  for (int y = 0; y < model.rows(); ++y) {
    std::string row = rowText(model, y);
    // On an all-blank row the search gives npos, and adding 1 wraps to 0, so the whole row is
    // erased and an empty line remains.
    row.erase(row.find_last_not_of(' ') + 1);
    text += row;
    text += '\n';
  }
  return text;
}

}  // namespace termconsole
