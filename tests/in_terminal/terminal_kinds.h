// The terminals and locales the game is tried on: each terminal type with the look it gives every
// console attribute of the board, each locale with how its encoding reaches tmux and how wide the
// terminal draws the board's glyphs, and the tmux session that runs the game on a pair of them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "pane_capture.h"
#include "tmux_driver.h"

namespace quelmora::terminal_testing {

// How a cell looks in the pane.
struct CellLook {
  int foreground;
  int background;
  bool bold;
  bool underline = false;
  bool reverse = false;
  bool blink = false;

  bool operator==(const CellLook& other) const {
    return foreground == other.foreground && background == other.background && bold == other.bold &&
           underline == other.underline && reverse == other.reverse && blink == other.blink;
  }
  bool operator!=(const CellLook& other) const { return !(*this == other); }
};

CellLook lookOf(const PaneCell& cell);
std::ostream& operator<<(std::ostream& out, const CellLook& look);

// The board's five attributes as one terminal shows them. Without colours the two players'
// cursors look alike: only one shows at a time, and the status line says whose it is.
struct BoardLooks {
  CellLook plain;            // 15, bright white on black
  CellLook playerOneLine;    // 10, bright green
  CellLook playerTwoLine;    // 12, bright red
  CellLook playerOneCursor;  // 175, white on bright green
  CellLook playerTwoCursor;  // 207, white on bright red
  // A stone the solo program marks is underlined; where an underline is taken by colour (without
  // colours), it blinks as well.
  bool markBlinks = false;
  // A marked stone on the board's black: 14 underscored, yellow underlined (bold and blinking
  // without colours).
  CellLook markedStone = {};
};

struct TerminalType {
  const char* name;
  const char* term;
  BoardLooks looks;
};

struct LocaleKind {
  const char* name;
  const char* lang;  // nullptr: no locale variable at all
  bool gbk;          // the game writes GBK: shown through luit on a tmux with GBK widths
  // The terminal (tmux) draws East Asian ambiguous characters ("─", "○", "×"...) two columns
  // wide while the locale counts them one.
  bool ambiguousWide = false;
};

void PrintTo(const TerminalType& type, std::ostream* out);
void PrintTo(const LocaleKind& locale, std::ostream* out);

// xterm-256color and tmux-256color (16 colours and more), screen and linux (8 colours, bold for
// bright text), then xterm-88color and xterm-16color (the first 16 of their palettes), xterm (8
// colours), xterm-direct (direct colour: xterm's RGB values), vt100 and xterm-mono (no colours:
// bold, underline and reverse video).
const std::vector<TerminalType>& terminalTypes();
// C.UTF-8, zh_CN.GBK, none, and C.UTF-8 on a terminal that draws ambiguous characters wide.
const std::vector<LocaleKind>& localeKinds();

// Why a session in the locale cannot run on this machine, or "" when it can: tmux is missing; for
// GBK, luit, the zh_CN.GBK locale or the GBK-width locale of the tmux server; for a terminal that
// draws ambiguous characters wide, its locale. A case skips with it rather than time out.
std::string sessionUnavailable(const LocaleKind& locale);

// A session whose shell (sh, in `columns` x `rows`) runs `command` in the locale: for GBK under
// luit, which turns the program's GBK into UTF-8 for tmux and the typed UTF-8 into GBK, on a tmux
// server that counts columns as a GBK terminal does. `command` may hold a list of commands.
SessionOptions gameSession(const TerminalType& type, const LocaleKind& locale,
                           const std::string& command, int columns = 80, int rows = 30);

}  // namespace quelmora::terminal_testing
