// The Windows programs under Wine, each in a tmux pane of its own: where they are
// (QUELMORA_WINDOWS_PROGRAMS: the folder tools/build-windows fills, or its zip unpacked), where the
// tests' console probe is (QUELMORA_CONSOLE_PROBE: tests/windows/console_probe.exe of that build),
// a Wine prefix of the tests' own, set up once for the test program and removed after it, and the
// session that runs a program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "scratch_directory.h"
#include "tmux_driver.h"

namespace quelmora::terminal_testing {

// A pane wide enough that no row of the game's 47 columns wraps, though every glyph of a row be
// drawn twice as wide as its cells (a double-byte character's two halves, shown as the character
// twice: Wine's console has no double-width cells).
constexpr int kWinePaneColumns = 120;
constexpr int kWinePaneRows = 32;

// Why the Windows program `name` (quelmora-solo.exe...) cannot be run here, or "" when it can:
// QUELMORA_WINDOWS_PROGRAMS not set or without it, Wine or tmux missing.
std::string wineUnavailable(const std::string& name);

// The Windows program `name` in QUELMORA_WINDOWS_PROGRAMS.
std::filesystem::path windowsProgram(const std::string& name);

// The console probe, and why it cannot be run here ("" when it can).
std::filesystem::path consoleProbe();
std::string consoleProbeUnavailable();

// What the console probe reported about the console around the program: its state before and
// after as a line each, whether the probe's own line was kept, and the program's exit status.
struct ProbeReport {
  std::string before;
  std::string after;
  std::string mark;
  std::string status;
};

// The Windows program `name` run under the console probe: a fresh folder holding the program and
// the probe, where the probe writes its report.
class ProbedRun {
 public:
  explicit ProbedRun(const std::string& name);

  // A session that runs the program with `arguments` under the probe, in the folder.
  SessionOptions session(const std::string& arguments) const;
  // The probe's report once the program has ended: nothing when it wrote none, or not whole.
  std::optional<ProbeReport> report() const;
  // The report's text as it stands, to show when it is not whole.
  std::string reportText() const;

 private:
  testing::ScratchDirectory directory_;
  std::string name_;
};

// A session running `command` ("wine" and the program's path, say) in its pane under the tests'
// Wine prefix (made on first use) in a UTF-8 locale, in `workingDirectory` (a fresh one when
// empty); the pane stays after it ends, with its exit status.
SessionOptions wineSession(const std::string& command,
                           const std::filesystem::path& workingDirectory = {});

// Runs the shell words `command` with the tests' Wine prefix and waits for it: its exit status
// as the shell gives it.
int runWithWine(const std::string& command);

}  // namespace quelmora::terminal_testing
