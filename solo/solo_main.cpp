// quelmora-solo: the game against the computer. The game's own code runs unchanged; the computer
// sits between it and the platform's front end (the terminal, or the Windows console) and plays
// its side at the keys.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

#include "computer_backend.h"
#include "front_end.h"
#include "game.h"
#include "program_name.h"
#include "solo_game.h"
#include "solo_options.h"

#ifdef _WIN32
#include "windows_console_front_end.h"
#else
#include "terminal_front_end.h"
#endif

namespace {

constexpr char kProgram[] = "quelmora-solo";

// Writes `text` to standard output whole; a write that fails (a full disk, a closed pipe) is said
// on standard error and gives status 1.
int print(const std::string& text) {
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "%s: cannot write to standard output: %s\n", kProgram,
                 std::strerror(errno));
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using quelmora::solo::SoloCommand;
  termconsole::setProgramName(kProgram);
  SoloCommand command = quelmora::solo::parseCommandLine(argc, argv);
  switch (command.action) {
    case SoloCommand::Action::kHelp:
      return print(quelmora::solo::helpText());
    case SoloCommand::Action::kVersion:
      return print(std::string(kProgram) + " " + QUELMORA_VERSION + "\n");
    case SoloCommand::Action::kMisuse:
      std::fprintf(stderr, "%s: %s\n%s\n", kProgram, command.misuse.c_str(),
                   quelmora::solo::usageLine());
      return 2;
    case SoloCommand::Action::kPlay:
      break;
  }
  if (command.seed) {
    command.play.seed = *command.seed;
  } else {
    std::random_device entropy;
    command.play.seed = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
  }
  static Game game;
#ifdef _WIN32
  const std::unique_ptr<termconsole::FrontEnd> frontEnd = termconsole::makeWindowsConsoleFrontEnd();
#else
  const std::unique_ptr<termconsole::FrontEnd> frontEnd = termconsole::makeTerminalFrontEnd();
#endif
  const auto computer =
      std::make_unique<quelmora::solo::ComputerBackend>(*frontEnd, game, command.play);
  // Goes first: the front end is given back while the computer still stands on it.
  const termconsole::ConsoleShownThrough shown(*computer, *frontEnd);
  return quelmora::solo::playAgainstComputer(game, *computer);
}
