// The front end's life: it takes the terminal at the first present or key read, shows the console,
// and reads keys until the game ends.
#include "terminal_backend.h"

#include <curses.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console_device.h"
#include "glyph_measurement.h"
#include "key_codes.h"
#include "locale_choice.h"
#include "program_name.h"
#include "refresh_output.h"
#include "terminal_front_end.h"
#include "terminal_signals.h"
#include "title_controls.h"

namespace termconsole {
namespace {

constexpr char kNoTerminalMessage[] = "%s: standard input and output must be a terminal\n";
constexpr char kNoSignalWaitMessage[] = "%s: cannot wait for keys and signals: %s\n";

}  // namespace

void TerminalBackend::start() {
  started_ = true;
  liveFrontEnd(this);
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    std::fprintf(stderr, kNoTerminalMessage, programName());
    std::exit(1);
  }
  chooseLocale();
  if (!terminal_signals::install(session_)) {
    std::fprintf(stderr, kNoSignalWaitMessage, programName(), std::strerror(errno));
    std::exit(1);
  }
  handlersDepth_ = session_.depth();
  std::atexit(finishAtExit);
  enterScreen();
}

void TerminalBackend::enterScreen() {
  const terminal_signals::WriteUnderWay writing;
  modes_.enter(session_);
  // The crash restore follows each step, so that a signal while a write blocks gives back what
  // has been taken so far.
  recordCrashRestore();
  armCrashRestore(Taken::Modes);
  const bool firstTime = !screen_.started();
  if (!screen_.enter(session_)) {
    session_.undoAll();
    std::exit(1);
  }
  armCrashRestore(Taken::Screen);
  if (firstTime) {
    painter_.defineColours(screen_.colourModel(), screen_.colourPairs());
    const bool statusLine = CursesScreen::flag("hs");
    title_.configure(titleControls(std::getenv("TERM"), CursesScreen::flag("XT"),
                                   statusLine ? CursesScreen::string("tsl") : nullptr,
                                   statusLine ? CursesScreen::string("fsl") : nullptr));
  }
  title_.enter(session_);
  const bool xterm = xtermLike(std::getenv("TERM"), CursesScreen::flag("XT"));
  modes_.bracketPastes(session_, xterm);
  armCrashRestore(Taken::All);
  if (firstTime) {
    // Before anything is drawn, with every way out ready: the probe's glyphs land on a cleared
    // screen, and the round trip that makes every later refresh one write sends nothing of the
    // console yet. The question about the wheel goes first, so that its answer is in when the
    // glyphs' answers are (a terminal answers in order); a later one counts from the next fg.
    modes_.askAlternateScroll(xterm);
    measureGlyphWidths(input_);
    sendEachRefreshWhole();
  }
  if (modes_.stopAlternateScroll(session_,
                                 input_.reportedMode(TerminalModes::kAlternateScrollMode))) {
    armCrashRestore(Taken::All);  // a crash now turns the mode on again too
  }
  painter_.invalidate();
  onScreen_ = true;
}

void TerminalBackend::present(const ScreenModel& model) {
  if (!started_) start();
  model_ = &model;
  if (!onScreen_) return;
  const terminal_signals::WriteUnderWay writing;
  painter_.paint(model);
  wnoutrefresh(stdscr);
  doupdate();
  title_.show(model.title());
}

void TerminalBackend::repaint() {
  if (model_ != nullptr) present(*model_);
}

KeyCodes TerminalBackend::readKey() {
  KeyCodes key{};
  nextKey(nullptr, key);  // without a deadline it returns with a key only
  return key;
}

bool TerminalBackend::readKeyBefore(Clock::time_point deadline, KeyCodes& key) {
  return nextKey(&deadline, key) == Woke::kKey;
}

WakingBackend::Woke TerminalBackend::readKeyOrWake(Clock::time_point deadline, pollfd* fds,
                                                   std::size_t count, KeyCodes& key) {
  return nextKey(&deadline, key, fds, count);
}

WakingBackend::Woke TerminalBackend::nextKey(const Clock::time_point* deadline, KeyCodes& key,
                                             pollfd* others, std::size_t count) {
  if (!started_) start();
  while (true) {
    const TerminalInput::Event event = deadline == nullptr ? input_.next()
                                       : count > 0 ? input_.nextOrWake(*deadline, others, count)
                                                   : input_.nextBefore(*deadline);
    switch (event.kind) {
      case TerminalInput::Event::Kind::Key:
        // As in other terminal programs, Ctrl-L draws the whole screen again (another program may
        // have written over it); it is no key of the game's.
        if (event.key.count == 1 && event.key.codes[0] == keycode::kCtrlL) {
          redrawAll();
          break;
        }
        key = event.key;
        return Woke::kKey;
      case TerminalInput::Event::Kind::CursorReport:
        break;  // a late answer to a question asked at start-up: no key
      case TerminalInput::Event::Kind::TimedOut:
        return Woke::kTimedOut;  // only a wait with a deadline times out
      case TerminalInput::Event::Kind::Woken:
        return Woke::kDescriptor;  // only a wait with other descriptors wakes for them
      case TerminalInput::Event::Kind::Signal:
        // A resize is drawn and a suspended game resumed before the wait goes on.
        actOnSignals();
        break;
      case TerminalInput::Event::Kind::Gone:
        inputGone();
    }
  }
}

std::unique_ptr<FrontEnd> makeTerminalFrontEnd() {
  return std::make_unique<TerminalBackend>();
}

}  // namespace termconsole
