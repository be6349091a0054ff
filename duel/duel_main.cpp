// quelmora-duel: the game between two terminals (or Windows consoles), the host's and a friend's on
// another computer. The game runs unchanged on the host; the friend's shows its screen and sends
// its keys.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "duel_options.h"
#include "exit_status.h"
#include "farewell.h"
#include "host_program.h"
#include "join_client.h"
#include "program_name.h"

#ifdef _WIN32
#include "windows_console_front_end.h"
#else
#include "terminal_front_end.h"
#endif

namespace {

constexpr char kProgram[] = "quelmora-duel";

// Writes `text` to standard output whole; a write that fails is said on standard error.
int print(const std::string& text) {
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "%s: cannot write to standard output: %s\n", kProgram,
                 std::strerror(errno));
    return quelmora::duel::exit_status::kFailed;
  }
  return quelmora::duel::exit_status::kPlayed;
}

}  // namespace

int main(int argc, char** argv) {
  using quelmora::duel::DuelCommand;
  termconsole::setProgramName(kProgram);
  const DuelCommand command = quelmora::duel::parseCommandLine(argc, argv);
  switch (command.action) {
    case DuelCommand::Action::kHelp:
      return print(quelmora::duel::helpText());
    case DuelCommand::Action::kVersion:
      return print(std::string(kProgram) + " " + QUELMORA_VERSION + "\n");
    case DuelCommand::Action::kMisuse:
      std::fprintf(stderr, "%s: %s\n%s\n", kProgram, command.misuse.c_str(),
                   quelmora::duel::usageText());
      return quelmora::duel::exit_status::kMisuse;
    case DuelCommand::Action::kHost:
    case DuelCommand::Action::kJoin:
      break;
  }
  // Before the terminal is taken, so that the last line comes after it is given back.
  quelmora::duel::armFarewell();
#ifdef _WIN32
  const std::unique_ptr<termconsole::FrontEnd> terminal = termconsole::makeWindowsConsoleFrontEnd();
#else
  const std::unique_ptr<termconsole::FrontEnd> terminal = termconsole::makeTerminalFrontEnd();
#endif
  return command.action == DuelCommand::Action::kHost
             ? quelmora::duel::hostGame(command.host, *terminal)
             : quelmora::duel::joinGame(command.join, *terminal);
}
