// The terminal front end: shows the console on the terminal through ncursesw, reads its keys, and
// gives the terminal back as it found it on every way out. Its parts, a file each: its life and
// the key loop (terminal_backend.cpp), signals, suspend and resume (terminal_suspend.cpp), the exit
// paths (terminal_exit_paths.cpp); the library's set-up (curses_screen), the title (window_title),
// the terminal's own modes (terminal_modes) and the keys (terminal_input, in input/).
#pragma once

#include "curses_screen.h"
#include "front_end.h"
#include "screen_model.h"
#include "screen_painter.h"
#include "terminal_input.h"
#include "terminal_modes.h"
#include "terminal_session.h"
#include "terminal_signals.h"
#include "window_title.h"

namespace termconsole {

class TerminalBackend final : public FrontEnd {
 public:
  // It takes the terminal at the first present or key read; one at a time.
  TerminalBackend() = default;
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void present(const ScreenModel& model) override;
  KeyCodes readKey() override;
  Clock::time_point now() const override { return Clock::now(); }
  bool readKeyBefore(Clock::time_point deadline, KeyCodes& key) override;
  Woke readKeyOrWake(Clock::time_point deadline, pollfd* fds, std::size_t count,
                     KeyCodes& key) override;
  void restore() override;

 private:
  // The front end's life (terminal_backend.cpp).
  void start();
  // Puts the terminal into the front end's hands, recording each change in the session; also how
  // the front end comes back after Ctrl-Z.
  void enterScreen();
  void repaint();
  // The next key press, before `deadline` when it is not nullptr (kTimedOut once it passes), or
  // kDescriptor when one of the `count` descriptors of `others` is ready first; Ctrl-L, signals
  // and late answers are taken care of on the way.
  Woke nextKey(const Clock::time_point* deadline, KeyCodes& key, pollfd* others = nullptr,
               std::size_t count = 0);

  // Signals that leave the game running (terminal_suspend.cpp).
  void actOnSignals();
  void suspend();
  // The terminal may show something else, or have another size: all of it is drawn again (also
  // for Ctrl-L).
  void redrawAll();

  // The exit paths (terminal_exit_paths.cpp).
  // Records in the session the disarming of the crash restore: below the screen's own changes, so
  // that the restore stays armed while they are undone.
  void recordCrashRestore();
  // How far the front end has taken the terminal, for the crash restore: its modes and flags, the
  // library's screen too, or all of it (the title pushed, pastes bracketed).
  enum class Taken { Modes, Screen, All };
  // Arms the crash restore for what has been taken: modes and flags, and the bytes that give the
  // rest back.
  void armCrashRestore(Taken taken);
  // Gives the terminal back as far as the session's `depth`; nothing is drawn from then on.
  void leaveScreen(int depth);
  [[noreturn]] void endBySignal(int signal);
  [[noreturn]] void inputGone();
  // Notes the front end that takes the terminal (nullptr: none); a second one ends the program.
  static void liveFrontEnd(TerminalBackend* frontEnd);
  static void finishAtExit();

  TerminalSession session_;
  int handlersDepth_ = 0;  // the session's depth once the handlers are in: what Ctrl-Z keeps
  bool started_ = false;
  bool onScreen_ = false;
  const ScreenModel* model_ = nullptr;
  TerminalModes modes_;
  CursesScreen screen_;
  WindowTitle title_;
  ScreenPainter painter_;
  terminal_signals::RecordedSignalWait inputWait_;
  TerminalInput input_{inputWait_};
};

}  // namespace termconsole
