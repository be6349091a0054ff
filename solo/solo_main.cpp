// quelmora-solo: the game against the computer. The game's own code runs unchanged; the computer
// sits between it and the terminal and plays its side at the keys.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <type_traits>

#include "computer_backend.h"
#include "console_device.h"
#include "game.h"
#include "program_name.h"
#include "solo_game.h"
#include "solo_options.h"
#include "terminal_front_end.h"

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

// The console shows through the computer while this lives, and through the terminal itself after.
// The terminal paints its last frame once more at exit, after main has returned: it is left a
// copy of the computer's last frame that lasts as long as the program, so that the computer (and
// the frame it drew) can go.
class ComputerShown {
 public:
  explicit ComputerShown(quelmora::solo::ComputerBackend& computer) : computer_(computer) {
    termconsole::Console::instance().useBackend(&computer);
  }
  ~ComputerShown() {
    static_assert(std::is_trivially_destructible_v<termconsole::ScreenModel>,
                  "the last frame must outlast the exit handler");
    static termconsole::ScreenModel lastFrame;
    lastFrame = computer_.shown();
    termconsole::Console::instance().useBackend(&termconsole::terminalBackend());
    termconsole::terminalBackend().present(lastFrame);
  }
  ComputerShown(const ComputerShown&) = delete;
  ComputerShown& operator=(const ComputerShown&) = delete;

 private:
  const quelmora::solo::ComputerBackend& computer_;
};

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
  Game game;
  quelmora::solo::ComputerBackend computer(termconsole::terminalBackend(), game, command.play);
  const ComputerShown shown(computer);
  return quelmora::solo::playAgainstComputer(game, computer);
}
