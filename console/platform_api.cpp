// The Windows console calls, carried out on the console layer's model. On Windows their names are
// the layer's own, which the platform's console_platform.h makes of the Windows names.
#include "console_device.h"
#include "console_platform.h"

namespace {

using termconsole::Console;
using termconsole::ScreenModel;

// Fetches the one shared console's model afresh on each use, so this file keeps no state of its
// own.
ScreenModel& model() {
  return Console::instance().model();
}

}  // namespace

// The handle is the address of the one Console, and any other request gets null. The calls below
// leave their handle argument unread and act on model() whatever is passed.
HANDLE GetStdHandle(DWORD which) {
  if (which != STD_OUTPUT_HANDLE) return nullptr;
  return &Console::instance();
}

// Coordinates count from 0, so in a buffer of 47 columns X may be 0 to 46; a refused position
// leaves the write position where it was.
BOOL SetConsoleCursorPosition(HANDLE, COORD position) {
  return model().setWritePosition(position.X, position.Y) ? TRUE : FALSE;
}

BOOL GetConsoleScreenBufferInfo(HANDLE, CONSOLE_SCREEN_BUFFER_INFO* info) {
  const ScreenModel& screen = model();
  const auto position = screen.writePosition();
  const auto window = screen.window();
  info->dwSize = {static_cast<SHORT>(screen.columns()), static_cast<SHORT>(screen.rows())};
  info->dwCursorPosition = {static_cast<SHORT>(position.x), static_cast<SHORT>(position.y)};
  info->wAttributes = screen.attribute();
  info->srWindow = {static_cast<SHORT>(window.left), static_cast<SHORT>(window.top),
                    static_cast<SHORT>(window.right), static_cast<SHORT>(window.bottom)};
  // The largest window reported is the model's fixed capacity, 160 by 100, whatever the buffer's
  // present size.
  info->dwMaximumWindowSize = {static_cast<SHORT>(ScreenModel::kMaxColumns),
                               static_cast<SHORT>(ScreenModel::kMaxRows)};
  return TRUE;
}

BOOL GetConsoleCursorInfo(HANDLE, CONSOLE_CURSOR_INFO* info) {
  info->dwSize = model().cursorSize();
  info->bVisible = model().cursorVisible() ? TRUE : FALSE;
  return TRUE;
}

BOOL SetConsoleCursorInfo(HANDLE, const CONSOLE_CURSOR_INFO* info) {
  // As on the platform, a size outside 1 to 100 percent of the cell is refused.
  if (info->dwSize < 1 || info->dwSize > 100) return FALSE;
  // Any nonzero bVisible counts as shown, not just TRUE.
  model().setCursor(info->bVisible != FALSE, info->dwSize);
  return TRUE;
}

BOOL SetConsoleWindowInfo(HANDLE, BOOL absolute, const SMALL_RECT* window) {
  termconsole::WindowRect rect = {window->Left, window->Top, window->Right, window->Bottom};
  // A relative request moves each edge by its own offset: a window of 0, 0, 46, 29 with offsets 0,
  // 0, 10, 5 becomes 0, 0, 56, 34. The sums are ints, and setWindow checks them only after the
  // addition.
  if (!absolute) {
    const auto current = model().window();
    rect = {current.left + rect.left, current.top + rect.top, current.right + rect.right,
            current.bottom + rect.bottom};
  }
  return model().setWindow(rect) ? TRUE : FALSE;
}

BOOL SetConsoleScreenBufferSize(HANDLE, COORD size) {
  return model().setBufferSize(size.X, size.Y) ? TRUE : FALSE;
}

BOOL SetConsoleTextAttribute(HANDLE, WORD attribute) {
  model().setAttribute(attribute);
  return TRUE;
}

BOOL SetConsoleTitleA(LPCSTR title) {
  model().setTitle(title);
  return TRUE;
}

int _getch() {
  return Console::instance().readKeyCode();
}

void clearConsole() {
  model().clear();
}
