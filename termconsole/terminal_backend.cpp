// The terminal front end: shows the console on the terminal through ncursesw and reads its keys,
// and gives the terminal back as it found it on every way out (normal end, signals, a terminal
// that goes away, Ctrl-Z).
#include <curses.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "console_device.h"
#include "screen_painter.h"
#include "terminal_input.h"
#include "terminal_session.h"
#include "terminal_signals.h"
#include "terminal_title.h"
#include "terminfo_text.h"

namespace termconsole {
namespace {

constexpr int kInputGoneExitStatus = 1;
constexpr char kNoTerminalMessage[] = "quelmora: standard input and output must be a terminal\n";
// Tried in turn when the locale has no multibyte encoding: the terminal is then taken for UTF-8.
constexpr const char* kUtf8Locales[] = {"C.UTF-8", "C.utf8", "en_US.UTF-8"};

void writeToTerminal(const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the terminal is gone: nothing more to show
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

void chooseLocale() {
  std::setlocale(LC_ALL, "");
  if (MB_CUR_MAX > 1) return;
  for (const char* name : kUtf8Locales) {
    if (std::setlocale(LC_CTYPE, name) != nullptr) return;
  }
}

// A terminfo string capability by name, or nullptr when the terminal has none.
const char* capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
  return value;
}

class TerminalBackend final : public ConsoleBackend {
 public:
  void present(const ScreenModel& model) override;
  KeyCodes readKey() override;

 private:
  void start();
  // Puts the terminal into the front end's hands, recording each change in the session; also how
  // the front end comes back after Ctrl-Z.
  void enterScreen();
  void startCurses();
  void armLastResort();
  void repaint();
  void showTitle(const char* title);
  // Acts on the signals recorded since the last look.
  void actOnSignals();
  // Tells the library the terminal's size, after a resize or a stop.
  void takeTerminalSize();
  void suspend();
  [[noreturn]] void inputGone();

  static void finishAtExit();
  static void restoreModes(void* self);
  static void leaveCurses(void* self);
  static void showCursor(void* self);
  static void popTitle(void* self);

  TerminalSession session_;
  int handlersDepth_ = 0;  // the session's depth once the handlers are in: what Ctrl-Z keeps
  bool started_ = false;
  bool onScreen_ = false;
  SCREEN* screen_ = nullptr;
  termios savedModes_ = {};
  TitleControls titleControls_ = {nullptr, nullptr, false};
  char shownTitle_[ScreenModel::kMaxTitleBytes + 1] = {};
  bool titleShown_ = false;
  const ScreenModel* model_ = nullptr;
  ScreenPainter painter_;
  TerminalInput input_;
};

TerminalBackend& backend() {
  // Never destroyed: the exit handler presents and restores after static destruction began.
  static TerminalBackend* const instance = new TerminalBackend();
  return *instance;
}

void TerminalBackend::start() {
  started_ = true;
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    std::fputs(kNoTerminalMessage, stderr);
    std::exit(1);
  }
  chooseLocale();
  terminal_signals::install(session_);
  handlersDepth_ = session_.depth();
  std::atexit(finishAtExit);
  enterScreen();
}

void TerminalBackend::enterScreen() {
  tcgetattr(STDIN_FILENO, &savedModes_);
  session_.record("terminal modes saved", restoreModes, this);

  startCurses();
  session_.record("screen started", leaveCurses, this);

  curs_set(0);
  session_.record("cursor hidden", showCursor, this);

  if (titleControls_.stacked) {
    writeToTerminal(TitleControls::kPushTitle, sizeof TitleControls::kPushTitle - 1);
    session_.record("title pushed", popTitle, this);
  }
  armLastResort();
  painter_.invalidate();
  titleShown_ = false;
  onScreen_ = true;
}

void TerminalBackend::startCurses() {
  if (screen_ != nullptr) {
    // Back after Ctrl-Z: the terminal modes of the game, the size it may have taken meanwhile, and
    // the whole screen drawn again.
    reset_prog_mode();
    takeTerminalSize();
    clearok(curscr, TRUE);
    return;
  }
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    session_.undoAll();
    const char* name = std::getenv("TERM");
    std::fprintf(stderr, "quelmora: cannot use the terminal type \"%s\"\n",
                 name != nullptr ? name : "");
    std::exit(1);
  }
  set_term(screen_);
  // Keys are read as bytes from standard input (TerminalInput), not through the library, which
  // reads escape sequences only as far as terminfo lists them; it sets up the terminal's modes.
  cbreak();  // keys arrive one by one; Ctrl-C and Ctrl-Z still send their signals
  noecho();  // the game draws what it wants; typed keys are not echoed
  nonl();    // Enter arrives as a carriage return (13), as on the console
  intrflush(stdscr, FALSE);
  typeahead(-1);  // every refresh is sent whole, and the library never looks at the input
  if (has_colors()) {
    start_color();
    use_default_colors();
  }
  painter_.defineColours(has_colors() ? COLORS : 0, has_colors() ? COLOR_PAIRS : 0);
  titleControls_ =
      titleControls(std::getenv("TERM"), tigetflag(const_cast<char*>("XT")) > 0,
                    tigetflag(const_cast<char*>("hs")) > 0 ? capability("tsl") : nullptr,
                    tigetflag(const_cast<char*>("hs")) > 0 ? capability("fsl") : nullptr);
}

void TerminalBackend::armLastResort() {
  ControlBytes<terminal_signals::kLastResortCapacity> restore;
  if (titleControls_.stacked) restore.append(TitleControls::kPopTitle);
  restore.appendCapability(capability("cnorm"));
  restore.appendCapability(capability("sgr0"));
  restore.appendCapability(capability("op"));
  restore.appendCapability(capability("rmcup"));
  terminal_signals::armLastResort(savedModes_, restore.data(), restore.size());
}

void TerminalBackend::present(const ScreenModel& model) {
  if (!started_) start();
  model_ = &model;
  if (!onScreen_) return;
  painter_.paint(model);
  wnoutrefresh(stdscr);
  doupdate();
  showTitle(model.title());
}

void TerminalBackend::repaint() {
  if (model_ != nullptr) present(*model_);
}

void TerminalBackend::showTitle(const char* title) {
  if (titleShown_ && std::strcmp(title, shownTitle_) == 0) return;
  std::strncpy(shownTitle_, title, ScreenModel::kMaxTitleBytes);
  titleShown_ = true;
  if (title[0] == '\0') return;
  char sequence[kTitleSequenceCapacity];
  const std::size_t length = titleSequence(sequence, sizeof sequence, titleControls_, title);
  writeToTerminal(sequence, length);
}

KeyCodes TerminalBackend::readKey() {
  if (!started_) start();
  while (true) {
    const TerminalInput::Event event = input_.next();
    switch (event.kind) {
      case TerminalInput::Event::Kind::Key:
        return event.key;
      case TerminalInput::Event::Kind::CursorReport:
        break;  // a late answer to a question asked at start-up: no key
      case TerminalInput::Event::Kind::Signal:
        actOnSignals();
        break;
      case TerminalInput::Event::Kind::Gone:
        inputGone();
    }
  }
}

void TerminalBackend::actOnSignals() {
  const terminal_signals::Pending pending = terminal_signals::takePending();
  if (pending.ending != 0) {
    onScreen_ = false;
    session_.undoAll();
    terminal_signals::endBy(pending.ending);
  }
  if (pending.stop) {
    suspend();
  } else if (pending.continued || pending.resized) {
    // Resized, or stopped by a signal that could not be caught: the terminal may have another
    // size, and whatever was drawn meanwhile goes.
    takeTerminalSize();
    painter_.invalidate();
    clearok(curscr, TRUE);
    repaint();
  }
}

void TerminalBackend::takeTerminalSize() {
  winsize size = {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (is_term_resized(size.ws_row, size.ws_col)) resizeterm(size.ws_row, size.ws_col);
}

void TerminalBackend::suspend() {
  onScreen_ = false;
  session_.undoTo(handlersDepth_);
  terminal_signals::Pending whileStopped;
  do {
    terminal_signals::stopProcess();
    // A signal sent while stopped (kill %1 sends SIGTERM, then SIGCONT) ends the program here,
    // before the screen comes back: the terminal is already restored.
    whileStopped = terminal_signals::takePending();
    if (whileStopped.ending != 0) {
      session_.undoAll();
      terminal_signals::endBy(whileStopped.ending);
    }
  } while (whileStopped.stop);
  enterScreen();
  repaint();
}

void TerminalBackend::inputGone() {
  onScreen_ = false;
  session_.undoAll();
  std::exit(kInputGoneExitStatus);
}

void TerminalBackend::finishAtExit() {
  TerminalBackend& self = backend();
  if (!self.onScreen_) return;
  std::cout.flush();
  self.repaint();
  self.onScreen_ = false;
  self.session_.undoAll();
}

void TerminalBackend::restoreModes(void* self) {
  tcsetattr(STDIN_FILENO, TCSADRAIN, &static_cast<TerminalBackend*>(self)->savedModes_);
}

void TerminalBackend::leaveCurses(void*) {
  terminal_signals::disarmLastResort();
  def_prog_mode();  // what Ctrl-Z's return puts back
  endwin();
}

void TerminalBackend::showCursor(void*) {
  curs_set(1);
}

void TerminalBackend::popTitle(void*) {
  writeToTerminal(TitleControls::kPopTitle, sizeof TitleControls::kPopTitle - 1);
}

}  // namespace

ConsoleBackend& terminalBackend() {
  return backend();
}

}  // namespace termconsole
