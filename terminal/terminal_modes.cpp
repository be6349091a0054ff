// Saving the terminal's modes, changing them for the game, and giving them back.
#include "terminal_modes.h"

#include <fcntl.h>
#include <unistd.h>

#include "write_all.h"

namespace termconsole {

void TerminalModes::enter(TerminalSession& session) {
  inputFlags_ = fcntl(STDIN_FILENO, F_GETFL);
  outputFlags_ = fcntl(STDOUT_FILENO, F_GETFL);
  // Blocking, so that the library's writes never meet a full terminal half done (the key loop
  // waits for the terminal with poll either way).
  if (inputFlags_ != -1) fcntl(STDIN_FILENO, F_SETFL, inputFlags_ & ~O_NONBLOCK);
  if (outputFlags_ != -1) fcntl(STDOUT_FILENO, F_SETFL, outputFlags_ & ~O_NONBLOCK);
  session.record("descriptors made blocking", restoreFlags, this);

  tcgetattr(STDIN_FILENO, &saved_);
  session.record("terminal modes saved", restore, this);
}

void TerminalModes::bracketPastes(TerminalSession& session, bool knows) {
  pastesBracketed_ = false;
  if (!knows) return;
  writeAll(STDOUT_FILENO, kBracketPastes, sizeof kBracketPastes - 1);
  pastesBracketed_ = true;
  session.record("pastes bracketed", stopBracketingPastes, this);
}

void TerminalModes::askAlternateScroll(bool knows) {
  if (knows) writeAll(STDOUT_FILENO, kAskAlternateScroll, sizeof kAskAlternateScroll - 1);
}

bool TerminalModes::stopAlternateScroll(TerminalSession& session, ModeSetting setting) {
  alternateScrollStopped_ = false;
  if (setting != ModeSetting::Set) return false;
  writeAll(STDOUT_FILENO, kStopAlternateScroll, sizeof kStopAlternateScroll - 1);
  alternateScrollStopped_ = true;
  session.record("alternate scroll stopped", restartAlternateScroll, this);
  return true;
}

void TerminalModes::restore(void* self) {
  // Keys typed after the last one the game read go with it. The settings take effect at once: the
  // bytes written before them were already processed for output under the game's settings.
  tcflush(STDIN_FILENO, TCIFLUSH);
  tcsetattr(STDIN_FILENO, TCSANOW, &static_cast<TerminalModes*>(self)->saved_);
}

void TerminalModes::restoreFlags(void* self) {
  const auto* modes = static_cast<TerminalModes*>(self);
  if (modes->inputFlags_ != -1) fcntl(STDIN_FILENO, F_SETFL, modes->inputFlags_);
  if (modes->outputFlags_ != -1) fcntl(STDOUT_FILENO, F_SETFL, modes->outputFlags_);
}

void TerminalModes::stopBracketingPastes(void* self) {
  static_cast<TerminalModes*>(self)->pastesBracketed_ = false;
  writeAll(STDOUT_FILENO, kStopBracketingPastes, sizeof kStopBracketingPastes - 1);
}

void TerminalModes::restartAlternateScroll(void* self) {
  static_cast<TerminalModes*>(self)->alternateScrollStopped_ = false;
  writeAll(STDOUT_FILENO, kRestartAlternateScroll, sizeof kRestartAlternateScroll - 1);
}

}  // namespace termconsole
