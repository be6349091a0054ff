// ncurses sends its output buffer after every cursor move of a refresh until the screen has once
// been left with endwin and brought back by a refresh (its "initial" state, meant for programs
// that use its cursor moves without its screen). Leaving and coming back once at start-up, before
// anything is drawn, puts it in the state it is in after a Ctrl-Z: the whole refresh in one write.
#include "refresh_output.h"

#include <curses.h>

namespace termconsole {

void sendEachRefreshWhole() {
  endwin();
  // endwin gave the terminal back the modes it had before the program; the program's own are
  // needed at once, so that keys typed before the first refresh are not echoed.
  reset_prog_mode();
}

}  // namespace termconsole
