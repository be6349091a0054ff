// Console helpers: free functions that place, hide and show the text cursor, size the window and
// its screen buffer and set the window icon, and four macros for console idioms.
#ifndef CONSOLE_H
#define CONSOLE_H

#ifdef _WIN32
#include <conio.h>
#include <windows.h>
#else
// POSIX declares a function named pause in <unistd.h>. Including it before the macro of that name
// is defined lets its include guard keep every later include from being rewritten by the macro.
#include <unistd.h>

#include "console_platform.h"
#endif

#include <cstdlib>
#include <iostream>

// The console screen buffer that standard output writes to.
inline HANDLE console_handle = GetStdHandle(STD_OUTPUT_HANDLE);

// Screen positions: X is the column and Y the row, from 0 at the top left.
inline void setPos(COORD pos) {
  SetConsoleCursorPosition(console_handle, pos);
}

inline void setPos(short x, short y) {
  COORD pos = {x, y};
  SetConsoleCursorPosition(console_handle, pos);
}

// The write position; when the query fails, whatever the query left in its record.
inline COORD getPos() {
  CONSOLE_SCREEN_BUFFER_INFO csbi = {};
  GetConsoleScreenBufferInfo(console_handle, &csbi);
  return csbi.dwCursorPosition;
}

// Moves the write position by x columns and y rows.
inline void movePos(SHORT x, SHORT y) {
  COORD pos = getPos();
  pos.X = static_cast<SHORT>(pos.X + x);
  pos.Y = static_cast<SHORT>(pos.Y + y);
  setPos(pos);
}

inline void toBeginning(SHORT line) {
  COORD pos = {0, line};
  SetConsoleCursorPosition(console_handle, pos);
}

inline void toBeginning() {
  toBeginning(getPos().Y);
}

// Both keep the cursor's size as it was, so hiding and showing again restores it whole.
inline void hideConsoleCursor() {
  CONSOLE_CURSOR_INFO CursorInfo;
  GetConsoleCursorInfo(console_handle, &CursorInfo);
  CursorInfo.bVisible = FALSE;
  SetConsoleCursorInfo(console_handle, &CursorInfo);
}

inline void showConsoleCursor() {
  CONSOLE_CURSOR_INFO CursorInfo;
  GetConsoleCursorInfo(console_handle, &CursorInfo);
  CursorInfo.bVisible = TRUE;
  SetConsoleCursorInfo(console_handle, &CursorInfo);
}

// Sets the window to width x height and the screen buffer to buffer_width x buffer_height; a
// buffer dimension of 0 takes the window's. The window is set first, then the buffer.
inline void setWindowSize(short width, short height, short buffer_width, short buffer_height) {
  if (buffer_width == 0) buffer_width = width;
  if (buffer_height == 0) buffer_height = height;
  SMALL_RECT rc = {0, 0, static_cast<SHORT>(width - 1), static_cast<SHORT>(height - 1)};
  SetConsoleWindowInfo(console_handle, TRUE, &rc);
  COORD size = {buffer_width, buffer_height};
  SetConsoleScreenBufferSize(console_handle, size);
}

// Sets the console window's small icon from an icon file. Terminals have no window icon, so there
// the calls do nothing.
inline void setWindowIcon(LPCSTR iconPath) {
  HANDLE icon = LoadImageA(nullptr, iconPath, IMAGE_ICON, 0, 0, LR_LOADFROMFILE);
  HWND window = GetConsoleWindow();
  SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

// Asks for any key ("请按任意键继续. . ." and a line end, 20 bytes) and waits for one key code.
#define pause                                                                       \
  do {                                                                              \
    std::cout << "\xC7\xEB\xB0\xB4\xC8\xCE\xD2\xE2\xBC\xFC\xBC\xCC\xD0\xF8. . .\n"; \
    _getch();                                                                       \
  } while (0)

// Clears the console and puts the write position at the top left.
#ifdef _WIN32
#define cls system("cls")
#else
#define cls clearConsole()
#endif

// One key, as a digit: the keys 0 to 9 give 0 to 9, any other key its code minus 48.
#define getnum (_getch() - 48)

#endif  // CONSOLE_H
