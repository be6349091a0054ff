// The rooms that only hold the console and read keys, and the part of output/ that works out what
// to draw, never draw on a terminal: including the terminal library there is a mistake the build
// stops at once.
#error "no curses here: drawing on the terminal belongs to output/screen_painter and terminal/"
