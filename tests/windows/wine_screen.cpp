// Pane cells back to console cells: each character encoded in GBK again, the colours of Wine's
// escape sequences turned back into console attribute bits.
#include "wine_screen.h"

#include <iconv.h>

#include <cstdint>
#include <string>

namespace quelmora::terminal_testing {
namespace {

// Terminal colour numbers count red 1, green 2, blue 4; console attributes blue 1, green 2, red 4;
// both bright 8.
std::uint16_t consoleColour(int terminalColour, std::uint16_t fallback) {
  if (terminalColour < 0 || terminalColour > 15) return fallback;
  return static_cast<std::uint16_t>(((terminalColour & 1) != 0 ? 4 : 0) |
                                    ((terminalColour & 2) != 0 ? 2 : 0) |
                                    ((terminalColour & 4) != 0 ? 1 : 0) | (terminalColour & 8));
}

std::uint16_t attributeOf(const PaneCell& cell) {
  // Wine draws light grey on black, the console's start, in the terminal's own colours.
  return static_cast<std::uint16_t>(consoleColour(cell.foreground, 7) |
                                    consoleColour(cell.background, 0) << 4);
}

// The GBK bytes of a character given as UTF-8; "?" when GBK has none.
std::string toGbk(const std::string& utf8) {
  static const iconv_t convert = iconv_open("GBK", "UTF-8");
  if (convert == reinterpret_cast<iconv_t>(-1)) return "?";
  std::string in = utf8;
  char out[8] = {};
  char* inPtr = in.data();
  char* outPtr = out;
  std::size_t inLeft = in.size();
  std::size_t outLeft = sizeof out;
  iconv(convert, nullptr, nullptr, nullptr, nullptr);
  if (iconv(convert, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
    return "?";
  }
  return std::string(out, sizeof out - outLeft);
}

}  // namespace

termconsole::ScreenModel wineConsole(const PaneGrid& pane, int columns, int rows) {
  using termconsole::CellKind;
  termconsole::ScreenModel console;
  console.setBufferSize(columns, rows);
  for (int y = 0; y < rows && y < pane.rows(); ++y) {
    int x = 0;
    const PaneCell* lead = nullptr;  // the first half of a double-byte character, shown
    for (int column = 0; column < pane.columns() && x < columns; ++column) {
      const PaneCell& cell = pane.cell(column, y);
      if (cell.wideContinuation) continue;
      const std::string bytes = toGbk(cell.text.empty() ? " " : cell.text);
      const std::uint16_t attribute = attributeOf(cell);
      if (bytes.size() != 2) {
        console.setCell(x++, y,
                        {static_cast<unsigned char>(bytes[0]), attribute, CellKind::Single});
      } else if (lead == nullptr) {
        lead = &cell;  // the second half follows, as the same character
      } else {
        const auto pair = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[0]) << 8 |
                                                     static_cast<unsigned char>(bytes[1]));
        console.setCell(x++, y, {pair, attributeOf(*lead), CellKind::Lead});
        if (x < columns) console.setCell(x++, y, {pair, attribute, CellKind::Trail});
        lead = nullptr;
      }
    }
  }
  return console;
}

}  // namespace quelmora::terminal_testing
