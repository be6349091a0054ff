// quelmora-solo: the game against the computer. The game's own code runs unchanged; the computer
// sits between it and the terminal and plays its side at the keys.
#include <cstdio>
#include <random>

#include "computer_backend.h"
#include "console_device.h"
#include "game.h"
#include "play_game.h"
#include "solo_options.h"
#include "terminal_front_end.h"

int main(int argc, char** argv) {
  using quelmora::solo::SoloCommand;
  SoloCommand command = quelmora::solo::parseCommandLine(argc, argv);
  switch (command.action) {
    case SoloCommand::Action::kHelp:
      std::fputs(quelmora::solo::helpText().c_str(), stdout);
      return 0;
    case SoloCommand::Action::kVersion:
      std::printf("quelmora-solo %s\n", QUELMORA_VERSION);
      return 0;
    case SoloCommand::Action::kMisuse:
      std::fprintf(stderr, "%s\n", quelmora::solo::usageLine());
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
  // Never destroyed: the console may present through it until the very end of the program.
  auto* computer =
      new quelmora::solo::ComputerBackend(termconsole::terminalBackend(), game, command.play);
  termconsole::Console::instance().useBackend(computer);
  return quelmora::playGame(game);
}
