// The front end's drawing: the rows of the model that changed since the last paint, each written
// whole in one call (a key changes a few rows; every call is a round trip to the console's host),
// at the top left of the front end's area of the screen buffer and cut to it; the cursor and the
// title.
#include <algorithm>

#include "windows_console_backend.h"

namespace termconsole::windows_console {
namespace {

constexpr UINT kGbkCodePage = 936;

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
  if (!areaTaken_) takeArea(model.columns(), model.rows());
  const int columns = std::min<int>(model.columns(), area_.Right - area_.Left + 1);
  const int rows = std::min<int>(model.rows(), area_.Bottom - area_.Top + 1);
  shown_.resize(static_cast<std::size_t>(rows));
  for (int y = 0; y < rows; ++y) {
    std::vector<ConsoleCell>& shown = shown_[static_cast<std::size_t>(y)];
    rowCells(model, y, columns, row_);
    if (row_ == shown) continue;
    write_.resize(row_.size());
    for (std::size_t x = 0; x < row_.size(); ++x) {
      write_[x].Char.UnicodeChar = static_cast<WCHAR>(row_[x].character);
      write_[x].Attributes = row_[x].attributes;
    }
    const auto top = static_cast<SHORT>(area_.Top + y);
    SMALL_RECT part = {area_.Left, top, static_cast<SHORT>(area_.Left + columns - 1), top};
    WriteConsoleOutputW(output_, write_.data(), {static_cast<SHORT>(columns), 1}, {0, 0}, &part);
    shown.swap(row_);
  }

  const bool visible = model.cursorVisible();
  const DWORD size = model.cursorSize();
  if (visible != cursorVisible_ || size != cursorSize_) {
    const CONSOLE_CURSOR_INFO cursor = {size, visible ? TRUE : FALSE};
    SetConsoleCursorInfo(output_, &cursor);
    cursorVisible_ = visible;
    cursorSize_ = size;
  }
  const Position position = model.writePosition();
  if (visible && position.x < columns && position.y < rows) {
    SetConsoleCursorPosition(output_, {static_cast<SHORT>(area_.Left + position.x),
                                       static_cast<SHORT>(area_.Top + position.y)});
  }
  if (titleShown_ != model.title()) {
    titleShown_ = model.title();
    SetConsoleTitleW(fromGbk(model.title()).c_str());
  }
}

void WindowsConsoleBackend::redrawAll() {
  if (model_ == nullptr || !onScreen_ || !areaTaken_) return;
  // The window back over the area, whatever moved it; every cell written again.
  SetConsoleWindowInfo(output_, TRUE, &area_);
  shown_.clear();
  paint(*model_);
}

}  // namespace termconsole::windows_console
