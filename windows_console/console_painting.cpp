// The front end's drawing: the model's cells that changed since the last paint, written to the
// front end's screen buffer a run at a time; the buffer sized as the game sizes the console; the
// cursor and the title.
#include <algorithm>

#include "windows_console_backend.h"

namespace termconsole::windows_console {
namespace {

constexpr UINT kGbkCodePage = 936;
constexpr WORD kBlankAttribute = 7;

std::wstring fromGbk(const char* text) {
  const int length = MultiByteToWideChar(kGbkCodePage, 0, text, -1, nullptr, 0);
  if (length <= 1) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(kGbkCodePage, 0, text, -1, wide.data(), length);
  wide.resize(static_cast<std::size_t>(length - 1));
  return wide;
}

}  // namespace

void WindowsConsoleBackend::present(const ScreenModel& model) {
  if (!started_) start();
  model_ = &model;
  if (!onScreen_) return;
  paint(model);
}

void WindowsConsoleBackend::paint(const ScreenModel& model) {
  fitBuffer(model);
  const int columns = std::min(model.columns(), static_cast<int>(bufferSize_.X));
  const int rows = std::min(model.rows(), static_cast<int>(bufferSize_.Y));
  shown_.resize(static_cast<std::size_t>(rows));
  for (int y = 0; y < rows; ++y) {
    std::vector<ConsoleCell>& shown = shown_[static_cast<std::size_t>(y)];
    rowCells(model, y, columns, row_);
    changedRuns(shown, row_, runs_);
    for (const CellRun& run : runs_) {
      write_.resize(static_cast<std::size_t>(run.count));
      for (int i = 0; i < run.count; ++i) {
        const ConsoleCell& cell = row_[static_cast<std::size_t>(run.first + i)];
        write_[static_cast<std::size_t>(i)].Char.UnicodeChar = static_cast<WCHAR>(cell.character);
        write_[static_cast<std::size_t>(i)].Attributes = cell.attributes;
      }
      SMALL_RECT area = {static_cast<SHORT>(run.first), static_cast<SHORT>(y),
                         static_cast<SHORT>(run.first + run.count - 1), static_cast<SHORT>(y)};
      WriteConsoleOutputW(screen_, write_.data(), {static_cast<SHORT>(run.count), 1}, {0, 0},
                          &area);
    }
    shown.swap(row_);
  }

  const bool visible = model.cursorVisible();
  const DWORD size = model.cursorSize();
  if (visible != cursorVisible_ || size != cursorSize_) {
    const CONSOLE_CURSOR_INFO cursor = {size, visible ? TRUE : FALSE};
    SetConsoleCursorInfo(screen_, &cursor);
    cursorVisible_ = visible;
    cursorSize_ = size;
  }
  const Position position = model.writePosition();
  if (visible && position.x < columns && position.y < rows) {
    SetConsoleCursorPosition(screen_,
                             {static_cast<SHORT>(position.x), static_cast<SHORT>(position.y)});
  }
  if (titleShown_ != model.title()) {
    titleShown_ = model.title();
    SetConsoleTitleW(fromGbk(model.title()).c_str());
  }
}

void WindowsConsoleBackend::fitBuffer(const ScreenModel& model) {
  if (model.columns() == fittedColumns_ && model.rows() == fittedRows_) return;
  fittedColumns_ = model.columns();
  fittedRows_ = model.rows();
  // The window may not outgrow the buffer, nor the buffer shrink below the window: the window
  // shrinks first, then the buffer takes the model's size, then the window as much of it as the
  // screen holds.
  const COORD largest = GetLargestConsoleWindowSize(screen_);
  const SHORT width = std::min(static_cast<SHORT>(fittedColumns_), std::max<SHORT>(largest.X, 1));
  const SHORT height = std::min(static_cast<SHORT>(fittedRows_), std::max<SHORT>(largest.Y, 1));
  CONSOLE_SCREEN_BUFFER_INFO info = {};
  GetConsoleScreenBufferInfo(screen_, &info);
  const SMALL_RECT smaller = {
      0, 0,
      static_cast<SHORT>(std::min<SHORT>(info.srWindow.Right - info.srWindow.Left + 1, width) - 1),
      static_cast<SHORT>(std::min<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1, height) -
                         1)};
  SetConsoleWindowInfo(screen_, TRUE, &smaller);
  SetConsoleScreenBufferSize(screen_,
                             {static_cast<SHORT>(fittedColumns_), static_cast<SHORT>(fittedRows_)});
  const SMALL_RECT window = {0, 0, static_cast<SHORT>(width - 1), static_cast<SHORT>(height - 1)};
  SetConsoleWindowInfo(screen_, TRUE, &window);
  GetConsoleScreenBufferInfo(screen_, &info);
  bufferSize_ = info.dwSize;
  // Whatever the buffer held is blanked and every cell drawn again.
  const DWORD cells = static_cast<DWORD>(bufferSize_.X) * static_cast<DWORD>(bufferSize_.Y);
  DWORD written = 0;
  FillConsoleOutputCharacterW(screen_, L' ', cells, {0, 0}, &written);
  FillConsoleOutputAttribute(screen_, kBlankAttribute, cells, {0, 0}, &written);
  shown_.clear();
}

void WindowsConsoleBackend::redrawAll() {
  fittedColumns_ = 0;
  fittedRows_ = 0;
  if (model_ != nullptr && onScreen_) paint(*model_);
}

}  // namespace termconsole::windows_console
