// The rooms that only hold the console and read keys never draw on a terminal: including the
// terminal library here is a mistake the build stops at once.
#error "no curses in this room: drawing on the terminal belongs to output/ and terminal/"
