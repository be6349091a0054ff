// A terminal has no window icon: the icon calls exist so that the game's icon code compiles, and do
// nothing. (On Windows they are the system's own, acting on the console's window.)
#include "console_platform.h"

HANDLE LoadImageA(HANDLE, LPCSTR, UINT, int, int, UINT) {
  return nullptr;
}

HWND GetConsoleWindow() {
  return nullptr;
}

LRESULT SendMessageA(HWND, UINT, WPARAM, LPARAM) {
  return 0;
}
