// The Windows console front end: shows the console layer's screen on the real Windows console in
// code page 936, writing the rows that changed; reads the console's key events as _getch codes;
// waits for keys, a deadline and sockets at once. It draws in the console's window, grown to the
// game's size where the screen allows, and gives the console back as it found it on every way out
// (the program's end, an exit, Ctrl-C or Ctrl-Break, the window closed): what the window showed,
// the window's place and size, the cursor, the attributes, the code pages' and the modes. Its
// parts, a file each: its life, the keys and the waits (windows_console_backend.cpp), the drawing
// (console_painting.cpp), taking the console and giving it back (console_handover.cpp).
#pragma once

#include <windows.h>

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "console_cells.h"
#include "front_end.h"
#include "key_events.h"
#include "screen_model.h"

namespace termconsole::windows_console {

class WindowsConsoleBackend final : public FrontEnd {
 public:
  WindowsConsoleBackend() = default;
  ~WindowsConsoleBackend() override;
  WindowsConsoleBackend(const WindowsConsoleBackend&) = delete;
  WindowsConsoleBackend& operator=(const WindowsConsoleBackend&) = delete;

  void present(const ScreenModel& model) override;
  KeyCodes readKey() override;
  Clock::time_point now() const override { return Clock::now(); }
  bool readKeyBefore(Clock::time_point deadline, KeyCodes& key) override;
  Woke readKeyOrWake(Clock::time_point deadline, pollfd* fds, std::size_t count,
                     KeyCodes& key) override;
  void restore() override;

 private:
  // Taking the console and giving it back (console_handover.cpp).
  void start();
  // Chooses the part of the screen buffer to draw in, `columns` by `rows` where the screen allows
  // it, keeps what it holds for restore() and blanks it.
  void takeArea(int columns, int rows);
  [[noreturn]] void endByConsoleEvent();
  [[noreturn]] void inputGone();
  static BOOL WINAPI onConsoleEvent(DWORD event);
  // Set when such an event has come: the program's waits wake for it.
  static HANDLE endingEvent();
  static void finishAtExit();

  // The keys and the waits (windows_console_backend.cpp). The next key press, before `deadline`
  // when it is not nullptr (kTimedOut once it passes), or kDescriptor when one of the `count`
  // sockets of `sockets` is ready first; Ctrl-L and a resize are drawn on the way.
  Woke nextKey(const Clock::time_point* deadline, KeyCodes& key, pollfd* sockets = nullptr,
               std::size_t count = 0);
  // Takes every input record waiting: key presses queued, a new buffer size drawn.
  void readInput();

  // The drawing (console_painting.cpp).
  void paint(const ScreenModel& model);
  // Everything drawn again: the console may show something else, or have another size.
  void redrawAll();

  bool started_ = false;
  bool onScreen_ = false;
  const ScreenModel* model_ = nullptr;

  // What the front end found, to give back.
  HANDLE input_ = nullptr;
  HANDLE output_ = nullptr;
  DWORD inputMode_ = 0;
  DWORD outputMode_ = 0;
  UINT outputCodePage_ = 0;
  std::wstring title_;
  CONSOLE_SCREEN_BUFFER_INFO screen_ = {};
  CONSOLE_CURSOR_INFO cursor_ = {};
  std::vector<CHAR_INFO> areaBefore_;  // what the area held, row by row

  // Where the front end draws, in the screen buffer, and what it shows there.
  SMALL_RECT area_ = {0, 0, -1, -1};
  bool areaTaken_ = false;
  std::vector<std::vector<ConsoleCell>> shown_;  // by row; an empty row is drawn whole
  std::vector<ConsoleCell> row_;
  std::vector<CHAR_INFO> write_;
  bool cursorVisible_ = true;
  DWORD cursorSize_ = 0;
  std::string titleShown_;

  KeyEvents keyEvents_;
  std::deque<KeyCodes> keys_;
};

}  // namespace termconsole::windows_console
