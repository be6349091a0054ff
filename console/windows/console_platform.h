// The Windows console calls that the game makes, carried out on the console layer's in-memory
// console, for the programs that show the layer on the real Windows console (quelmora-solo.exe,
// quelmora-duel.exe). The real Windows headers come first, so that every type is Windows' own;
// then each console call of the game's is renamed to the layer's. The build forces this header
// into every file of the game's layer build, ahead of the game's own includes, so that the game's
// unchanged code writes into the layer's console and reads the layer's keys.
#pragma once

#include <conio.h>
#include <process.h>
#include <windows.h>

#include <cstdlib>

namespace termconsole::calls {

HANDLE GetStdHandle(DWORD which);
BOOL SetConsoleCursorPosition(HANDLE console, COORD position);
BOOL GetConsoleScreenBufferInfo(HANDLE console, CONSOLE_SCREEN_BUFFER_INFO* info);
BOOL GetConsoleCursorInfo(HANDLE console, CONSOLE_CURSOR_INFO* info);
BOOL SetConsoleCursorInfo(HANDLE console, const CONSOLE_CURSOR_INFO* info);
BOOL SetConsoleWindowInfo(HANDLE console, BOOL absolute, const SMALL_RECT* window);
BOOL SetConsoleScreenBufferSize(HANDLE console, COORD size);
BOOL SetConsoleTextAttribute(HANDLE console, WORD attribute);
BOOL SetConsoleTitleA(LPCSTR title);
// One key code per call, as _getch gives them.
int getch();
// "cls" blanks the console as the shell's command does, without starting a shell; any other
// command goes to the shell.
int system(const char* command);

}  // namespace termconsole::calls

// Blanks the console in the attribute in force and puts the write position at the top left.
void clearConsole();

// Every declaration that these names could clash with is above, in the headers included first.
#define GetStdHandle termconsole::calls::GetStdHandle
#define SetConsoleCursorPosition termconsole::calls::SetConsoleCursorPosition
#define GetConsoleScreenBufferInfo termconsole::calls::GetConsoleScreenBufferInfo
#define GetConsoleCursorInfo termconsole::calls::GetConsoleCursorInfo
#define SetConsoleCursorInfo termconsole::calls::SetConsoleCursorInfo
#define SetConsoleWindowInfo termconsole::calls::SetConsoleWindowInfo
#define SetConsoleScreenBufferSize termconsole::calls::SetConsoleScreenBufferSize
#define SetConsoleTextAttribute termconsole::calls::SetConsoleTextAttribute
#define SetConsoleTitleA termconsole::calls::SetConsoleTitleA
#define _getch termconsole::calls::getch
#define system(command) termconsole::calls::system(command)
