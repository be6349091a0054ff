// A Windows program for the tests under Wine: it notes the state of its console, writes a line of
// its own on it, runs a program on the same console and waits for it, then notes the state again
// and whether its line is still there. A program that gives the console back leaves the two notes
// the same. Ctrl-C and Ctrl-Break are the program's to act on: the probe ignores them.
// Usage: console_probe REPORT PROGRAM [ARGUMENT...]   (the report is a text file)
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr wchar_t kMark[] = L"console probe was here";

// Takes Ctrl-C and Ctrl-Break and does nothing: unlike ignoring them, which a child would inherit.
BOOL WINAPI passOver(DWORD) {
  return TRUE;
}

// The console's state as a line of text.
std::string state(HANDLE input, HANDLE output) {
  DWORD inputMode = 0;
  DWORD outputMode = 0;
  GetConsoleMode(input, &inputMode);
  GetConsoleMode(output, &outputMode);
  CONSOLE_SCREEN_BUFFER_INFO screen = {};
  GetConsoleScreenBufferInfo(output, &screen);
  CONSOLE_CURSOR_INFO cursor = {};
  GetConsoleCursorInfo(output, &cursor);
  wchar_t title[256] = {};
  GetConsoleTitleW(title, 256);
  char line[512];
  std::snprintf(line, sizeof line,
                "code pages %u %u, input mode %#lx, output mode %#lx, attributes %#x, "
                "cursor at %d,%d size %lu %s, buffer %dx%d, title %ls",
                GetConsoleCP(), GetConsoleOutputCP(), static_cast<unsigned long>(inputMode),
                static_cast<unsigned long>(outputMode), screen.wAttributes,
                screen.dwCursorPosition.X, screen.dwCursorPosition.Y,
                static_cast<unsigned long>(cursor.dwSize), cursor.bVisible ? "shown" : "hidden",
                screen.dwSize.X, screen.dwSize.Y, title);
  return line;
}

// Whether the first row of the console still begins with the mark.
bool markShown(HANDLE output) {
  wchar_t row[sizeof kMark / sizeof kMark[0]] = {};
  DWORD read = 0;
  const DWORD length = sizeof kMark / sizeof kMark[0] - 1;
  ReadConsoleOutputCharacterW(output, row, length, {0, 0}, &read);
  return read == length && std::wstring(row, read) == kMark;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: console_probe REPORT PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  SetConsoleCtrlHandler(passOver, TRUE);
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  SetConsoleTitleW(L"probe");
  SetConsoleCursorPosition(output, {0, 0});
  DWORD written = 0;
  WriteConsoleW(output, kMark, sizeof kMark / sizeof kMark[0] - 1, &written, nullptr);
  const std::string before = state(input, output);

  std::wstring command;
  for (int i = 2; i < argc; ++i) {
    if (i > 2) command += L' ';
    command += L'"';
    command += argv[i];
    command += L'"';
  }
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  DWORD status = 0xFFFFFFFF;
  if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                     &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  const std::string after = state(input, output);

  std::ofstream report{std::filesystem::path(argv[1])};
  char statusText[16];
  std::snprintf(statusText, sizeof statusText, "%#lx", static_cast<unsigned long>(status));
  report << "before: " << before << "\nafter: " << after << "\nmark "
         << (markShown(output) ? "kept" : "lost") << "\nstatus " << statusText << "\n";
  return report.good() ? 0 : 1;
}
