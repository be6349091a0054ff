// Taking the console and giving it back. The front end draws on a screen buffer of its own, so the
// console's own buffer (its text, cursor and attributes) is never touched; what it changes besides
// (the input mode, the output code page, the title) is recorded first and put back on every way
// out. The events that end the program (Ctrl-C, Ctrl-Break, the window closed, logoff, shutdown)
// arrive on a thread of the system's: they only wake the program's thread, which gives the console
// back and ends the program at its next wait.
#include <cstdio>
#include <cstdlib>

#include "program_name.h"
#include "windows_console_backend.h"

namespace termconsole::windows_console {
namespace {

constexpr UINT kGbkCodePage = 936;
// Underscores in any code page (ignored by consoles that do not know it).
constexpr DWORD kGridWorldwide = 0x0010;
// The longest title the console gives back whole.
constexpr DWORD kTitleCapacity = 1024;
// The system ends the process once the handler of a closed window returns, and gives it about five
// seconds: time for the program's thread to give the console back first.
constexpr DWORD kCloseGraceMilliseconds = 4000;

// The one front end taking the console, for the exit handler; and the event by which the event
// handler wakes the program's thread, which waits on it besides the console's input.
WindowsConsoleBackend* live = nullptr;
HANDLE wake = nullptr;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s: %s\n", programName(), what);
  std::exit(1);
}

}  // namespace

WindowsConsoleBackend::~WindowsConsoleBackend() {
  restore();
  if (live == this) live = nullptr;
}

void WindowsConsoleBackend::start() {
  started_ = true;
  if (live != nullptr) fail("the console is already shown by another front end");
  input_ = GetStdHandle(STD_INPUT_HANDLE);
  output_ = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD outputMode = 0;
  if (!GetConsoleMode(input_, &inputMode_) || !GetConsoleMode(output_, &outputMode)) {
    fail("standard input and output must be a console");
  }
  outputCodePage_ = GetConsoleOutputCP();
  std::wstring title(kTitleCapacity, L'\0');
  title.resize(GetConsoleTitleW(title.data(), kTitleCapacity));
  title_ = title;
  if (wake == nullptr) wake = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  screen_ =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (wake == nullptr || screen_ == INVALID_HANDLE_VALUE) {
    screen_ = nullptr;
    fail("cannot make a screen buffer on the console");
  }

  // From here on every way out gives the console back.
  live = this;
  onScreen_ = true;
  static bool exitHandlerSet = false;
  if (!exitHandlerSet) std::atexit(finishAtExit);
  exitHandlerSet = true;
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);

  SetConsoleActiveScreenBuffer(screen_);
  // The console gives each GBK double-byte character two cells, as the game's layout expects.
  SetConsoleOutputCP(kGbkCodePage);
  if (!SetConsoleMode(screen_, ENABLE_PROCESSED_OUTPUT | kGridWorldwide)) {
    SetConsoleMode(screen_, ENABLE_PROCESSED_OUTPUT);
  }
  // Key events one by one, no echo, and the window's new size; Ctrl-C stays the system's, an
  // event; quick edit is left as the user set it.
  SetConsoleMode(input_, ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT);
}

void WindowsConsoleBackend::restore() {
  if (!onScreen_) return;
  onScreen_ = false;
  SetConsoleActiveScreenBuffer(output_);
  CloseHandle(screen_);
  screen_ = nullptr;
  SetConsoleOutputCP(outputCodePage_);
  SetConsoleMode(input_, inputMode_);
  SetConsoleTitleW(title_.c_str());
  SetConsoleCtrlHandler(onConsoleEvent, FALSE);
}

void WindowsConsoleBackend::endByConsoleEvent() {
  restore();
  // What the system's own handler ends a program with on these events.
  ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
}

void WindowsConsoleBackend::inputGone() {
  restore();
  std::exit(1);
}

BOOL WINAPI WindowsConsoleBackend::onConsoleEvent(DWORD event) {
  SetEvent(wake);
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) Sleep(kCloseGraceMilliseconds);
  return TRUE;
}

void WindowsConsoleBackend::finishAtExit() {
  if (live != nullptr) live->restore();
}

HANDLE WindowsConsoleBackend::endingEvent() {
  return wake;
}

}  // namespace termconsole::windows_console
