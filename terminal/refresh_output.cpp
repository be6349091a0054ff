// What this relies on in ncurses (6.x; ncurses/tty/lib_mvcur.c, base/lib_endwin.c and
// ncurses/tty/tty_update.c): _nc_mvcur, the cursor move that doupdate makes, sends the output
// buffer after every move while the screen's _endwin is ewInitial, the state newterm leaves it in
// (meant for programs that use the cursor moves without the screen). endwin sets ewSuspend, and
// the next doupdate, coming back, sets ewRunning, in which a refresh's moves stay in the buffer and
// the whole refresh leaves in one write. Leaving and coming back once at start-up, before anything
// is drawn, puts it in that state, as after a Ctrl-Z.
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
