// The few Windows console types, constants and calls that the game uses, declared for platforms
// without <windows.h> and <conio.h>. They act on the console layer's in-memory console; the
// layer's front end shows that console on the terminal.
#pragma once

#include <cstdint>

using BOOL = int;
using SHORT = short;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LPCSTR = const char*;
using HANDLE = void*;
using HWND = void*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT = unsigned int;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

constexpr DWORD STD_OUTPUT_HANDLE = static_cast<DWORD>(-11);
// The attribute bit that underlines text.
constexpr WORD COMMON_LVB_UNDERSCORE = 0x8000;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT LR_LOADFROMFILE = 0x10;
constexpr UINT WM_SETICON = 0x80;
constexpr WPARAM ICON_SMALL = 0;

struct COORD {
  SHORT X;
  SHORT Y;
};

struct SMALL_RECT {
  SHORT Left;
  SHORT Top;
  SHORT Right;
  SHORT Bottom;
};

struct CONSOLE_SCREEN_BUFFER_INFO {
  COORD dwSize;
  COORD dwCursorPosition;
  WORD wAttributes;
  SMALL_RECT srWindow;
  COORD dwMaximumWindowSize;
};

struct CONSOLE_CURSOR_INFO {
  DWORD dwSize;
  BOOL bVisible;
};

HANDLE GetStdHandle(DWORD which);
BOOL SetConsoleCursorPosition(HANDLE console, COORD position);
BOOL GetConsoleScreenBufferInfo(HANDLE console, CONSOLE_SCREEN_BUFFER_INFO* info);
BOOL GetConsoleCursorInfo(HANDLE console, CONSOLE_CURSOR_INFO* info);
BOOL SetConsoleCursorInfo(HANDLE console, const CONSOLE_CURSOR_INFO* info);
BOOL SetConsoleWindowInfo(HANDLE console, BOOL absolute, const SMALL_RECT* window);
BOOL SetConsoleScreenBufferSize(HANDLE console, COORD size);
BOOL SetConsoleTextAttribute(HANDLE console, WORD attribute);
BOOL SetConsoleTitleA(LPCSTR title);

// A terminal has no window icon: these exist so that icon code compiles, and do nothing.
HANDLE LoadImageA(HANDLE module, LPCSTR name, UINT type, int width, int height, UINT flags);
HWND GetConsoleWindow();
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// One key code per call, blocking, without echo: Enter 13, Escape 27; the arrow and editing keys
// 224 and then their scan code, F1 to F10 0 and then theirs; other keys their character code.
int _getch();

// Blanks the console in the attribute in force and puts the write position at the top left: what
// the shell's "cls" does on the platform, without starting a shell.
void clearConsole();
