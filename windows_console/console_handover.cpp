// Taking the console and giving it back. The front end draws in the console's own screen buffer,
// in its window: the cells it covers, the window, the cursor, the modes, the output code page and
// the title are recorded before anything changes and put back on every way out. (A screen buffer of
// its own would spare the copy, but Wine's consoles cannot go back to the first one.) The events
// that end the program (Ctrl-C, Ctrl-Break, the window closed, logoff, shutdown) arrive on a
// thread of the system's: they only wake the program's thread, which gives the console back and
// ends the program at its next wait.
#include <algorithm>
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
constexpr WORD kBlankAttribute = 7;
// Rows copied at a time: the console takes a few tens of kilobytes a call.
constexpr SHORT kRowsAtOnce = 8;

// The one front end taking the console, for the exit handler; and the event by which the event
// handler wakes the program's thread, which waits on it besides the console's input.
WindowsConsoleBackend* live = nullptr;
HANDLE wake = nullptr;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s: %s\n", programName(), what);
  std::exit(1);
}

SHORT widthOf(const SMALL_RECT& area) {
  return static_cast<SHORT>(area.Right - area.Left + 1);
}

SHORT heightOf(const SMALL_RECT& area) {
  return static_cast<SHORT>(area.Bottom - area.Top + 1);
}

// Copies the cells of `area` between the console and `cells` (row by row), a few rows a call.
void copyArea(HANDLE output, const SMALL_RECT& area, std::vector<CHAR_INFO>& cells, bool read) {
  const SHORT width = widthOf(area);
  cells.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(heightOf(area)));
  for (SHORT top = area.Top; top <= area.Bottom; top = static_cast<SHORT>(top + kRowsAtOnce)) {
    const SHORT rows = std::min<SHORT>(kRowsAtOnce, static_cast<SHORT>(area.Bottom - top + 1));
    SMALL_RECT part = {area.Left, top, area.Right, static_cast<SHORT>(top + rows - 1)};
    CHAR_INFO* first = cells.data() + static_cast<std::size_t>(top - area.Top) * width;
    if (read) {
      ReadConsoleOutputW(output, first, {width, rows}, {0, 0}, &part);
    } else {
      WriteConsoleOutputW(output, first, {width, rows}, {0, 0}, &part);
    }
  }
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
  if (!GetConsoleMode(input_, &inputMode_) || !GetConsoleMode(output_, &outputMode_) ||
      !GetConsoleScreenBufferInfo(output_, &screen_) || !GetConsoleCursorInfo(output_, &cursor_)) {
    fail("standard input and output must be a console");
  }
  outputCodePage_ = GetConsoleOutputCP();
  std::wstring title(kTitleCapacity, L'\0');
  title.resize(GetConsoleTitleW(title.data(), kTitleCapacity));
  title_ = title;
  if (wake == nullptr) wake = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (wake == nullptr) fail("cannot wait for the console's events");

  // From here on every way out gives the console back.
  live = this;
  onScreen_ = true;
  static bool exitHandlerSet = false;
  if (!exitHandlerSet) std::atexit(finishAtExit);
  exitHandlerSet = true;
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);

  // The console gives each GBK double-byte character two cells, as the game's layout expects.
  SetConsoleOutputCP(kGbkCodePage);
  SetConsoleMode(output_, outputMode_ | kGridWorldwide);
  // Key events one by one, no echo, and the buffer's new size; Ctrl-C stays the system's, an
  // event; quick edit is left as the user set it.
  SetConsoleMode(input_, ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT);
}

void WindowsConsoleBackend::takeArea(int columns, int rows) {
  areaTaken_ = true;
  // The window as it is, grown to the game's size where the buffer and the screen allow; a window
  // at the bottom of the buffer grows upwards.
  const COORD largest = GetLargestConsoleWindowSize(output_);
  const COORD buffer = screen_.dwSize;
  const SMALL_RECT window = screen_.srWindow;
  const auto grown = [](SHORT now, int wanted, SHORT most, SHORT buffer) {
    const int limit = std::min<int>(buffer, most > 0 ? most : buffer);
    return static_cast<SHORT>(std::max<int>(now, std::min(wanted, limit)));
  };
  const SHORT width = grown(widthOf(window), columns, largest.X, buffer.X);
  const SHORT height = grown(heightOf(window), rows, largest.Y, buffer.Y);
  const SHORT left = std::min<SHORT>(window.Left, static_cast<SHORT>(buffer.X - width));
  const SHORT top = std::min<SHORT>(window.Top, static_cast<SHORT>(buffer.Y - height));
  area_ = {left, top, static_cast<SHORT>(left + width - 1), static_cast<SHORT>(top + height - 1)};
  if (area_.Left != window.Left || area_.Top != window.Top || area_.Right != window.Right ||
      area_.Bottom != window.Bottom) {
    if (!SetConsoleWindowInfo(output_, TRUE, &area_)) area_ = window;
  }
  copyArea(output_, area_, areaBefore_, true);
  DWORD written = 0;
  for (SHORT y = area_.Top; y <= area_.Bottom; ++y) {
    FillConsoleOutputCharacterW(output_, L' ', static_cast<DWORD>(widthOf(area_)), {area_.Left, y},
                                &written);
    FillConsoleOutputAttribute(output_, kBlankAttribute, static_cast<DWORD>(widthOf(area_)),
                               {area_.Left, y}, &written);
  }
}

void WindowsConsoleBackend::restore() {
  if (!onScreen_) return;
  onScreen_ = false;
  if (areaTaken_) copyArea(output_, area_, areaBefore_, false);
  SetConsoleWindowInfo(output_, TRUE, &screen_.srWindow);
  SetConsoleCursorInfo(output_, &cursor_);
  SetConsoleCursorPosition(output_, screen_.dwCursorPosition);
  SetConsoleTextAttribute(output_, screen_.wAttributes);
  SetConsoleOutputCP(outputCodePage_);
  SetConsoleMode(output_, outputMode_);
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

HANDLE WindowsConsoleBackend::endingEvent() {
  return wake;
}

void WindowsConsoleBackend::finishAtExit() {
  if (live != nullptr) live->restore();
}

}  // namespace termconsole::windows_console
