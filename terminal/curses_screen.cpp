// Starting ncursesw on the terminal, leaving it and coming back.
#include "curses_screen.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "control_bytes.h"
#include "program_name.h"
#include "terminal_fallback.h"

namespace termconsole {
namespace {

constexpr char kUnknownType[] = "unknown to terminfo";

// Why the terminal type `type` cannot be used, or nullptr when it can.
const char* whyUnusable(const char* type) {
  int found = 0;
  if (setupterm(type, STDOUT_FILENO, &found) != OK) return kUnknownType;
  // A terminal that cannot place the cursor (dumb, a printing terminal) cannot show the board.
  const bool addressable = CursesScreen::string("cup") != nullptr && !CursesScreen::flag("hc");
  del_curterm(cur_term);
  return addressable ? nullptr : "it cannot place the cursor";
}

// The terminfo entry to draw the terminal type `term` with: its own, or when terminfo does not
// know it, the first known entry of its family, which standard error is told of. nullptr, with
// `refusal` saying why, when there is none.
const char* entryFor(const char* term, const char*& refusal) {
  refusal = whyUnusable(term);
  if (refusal != kUnknownType) return refusal == nullptr ? term : nullptr;
  for (const char* const* entry = fallbackTerminalTypes(term); *entry != nullptr; ++entry) {
    if (whyUnusable(*entry) == nullptr) {
      refusal = nullptr;
      std::fprintf(stderr,
                   "%s: the terminal type \"%s\" is unknown to terminfo here; drawing as %s\n",
                   programName(), term, *entry);
      return *entry;
    }
  }
  return nullptr;
}

}  // namespace

bool CursesScreen::enter(TerminalSession& session) {
  if (screen_ == nullptr) {
    if (!start()) return false;
  } else {
    // Back after Ctrl-Z: the game's terminal modes, the size the terminal may have taken
    // meanwhile, and the whole screen drawn again.
    reset_prog_mode();
    takeTerminalSize();
    redrawAll();
  }
  session.record("screen started", leave, this);
  curs_set(0);
  session.record("cursor hidden", showCursor, this);
  return true;
}

bool CursesScreen::start() {
  // The window's own size wins over LINES and COLUMNS in the environment, which may be left from
  // another window; they count only where the terminal tells no size.
  winsize size = {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    use_env(FALSE);
    use_tioctl(TRUE);
  }
  // What goes to standard error here comes before the library takes the screen, and so shows
  // again when the game gives it back.
  const char* const term = std::getenv("TERM");
  if (term == nullptr || term[0] == '\0') {
    std::fprintf(stderr,
                 "%s: TERM is %s, so the terminal type is unknown; set it to the terminal's "
                 "type (TERM=xterm-256color, say)\n",
                 programName(), term == nullptr ? "not set" : "empty");
    return false;
  }
  const char* refusal = nullptr;
  const char* const entry = entryFor(term, refusal);
  if (entry != nullptr) {
    screen_ = newterm(entry, stdout, stdin);
    if (screen_ == nullptr) refusal = kUnknownType;
  }
  if (refusal != nullptr) {
    std::fprintf(stderr, "%s: cannot use the terminal type \"%s\" (%s)\n", programName(), term,
                 refusal);
    return false;
  }
  set_term(screen_);
  // Keys are read as bytes from standard input (TerminalInput), not through the library, which
  // reads escape sequences only as far as terminfo lists them; it sets up the terminal's modes.
  cbreak();  // keys arrive one by one; Ctrl-C and Ctrl-Z still send their signals
  noecho();  // the game draws what it wants; typed keys are not echoed
  nonl();    // Enter arrives as a carriage return (13), as on the console
  intrflush(stdscr, FALSE);
  typeahead(-1);  // every refresh is sent whole, and the library never looks at the input
  setGameModes();
  if (has_colors()) {
    start_color();
    use_default_colors();
  }
  return true;
}

ColourModel CursesScreen::colourModel() const {
  if (!has_colors()) return ColourModel::none();
  // RGB, where the entry has it, says the colour numbers are direct colours: it may be a flag, a
  // number or a string.
  return ColourModel::fromTerminfo(COLORS, flag("RGB"), tigetnum("RGB"), string("RGB"));
}

int CursesScreen::colourPairs() const {
  return has_colors() ? COLOR_PAIRS : 0;
}

void CursesScreen::takeTerminalSize() {
  winsize size = {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (is_term_resized(size.ws_row, size.ws_col)) resizeterm(size.ws_row, size.ws_col);
}

void CursesScreen::redrawAll() {
  clearok(curscr, TRUE);
}

const char* CursesScreen::string(const char* name) {
  const char* value = tigetstr(name);
  return absentCapability(value) ? nullptr : value;
}

bool CursesScreen::flag(const char* name) {
  return tigetflag(name) > 0;
}

void CursesScreen::leave(void*) {
  def_prog_mode();  // what the return after Ctrl-Z puts back
  endwin();
}

void CursesScreen::showCursor(void*) {
  curs_set(1);
}

void CursesScreen::setGameModes() {
  termios modes;
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON);    // Ctrl-S and Ctrl-Q are keys, never a freeze
  modes.c_iflag &= ~static_cast<tcflag_t>(ISTRIP);  // all 8 bits: multibyte characters arrive whole
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  def_prog_mode();  // the library's own record of the game's modes, for the return after Ctrl-Z
}

}  // namespace termconsole
