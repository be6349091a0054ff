// The command line of quelmora-solo: which level, which side or sides the computer plays, and the
// seed that makes its play reproducible.
#pragma once

#include <optional>
#include <string>

#include "computer_play.h"

namespace quelmora::solo {

struct SoloCommand {
  enum class Action { kPlay, kHelp, kVersion, kMisuse };
  Action action = Action::kPlay;
  ComputerPlay play;
  std::optional<std::uint64_t> seed;  // as given; otherwise the caller picks one
  std::string misuse;                 // for kMisuse: what was wrong, naming the argument
};

SoloCommand parseCommandLine(int argc, const char* const* argv);

// One line, without its line end.
const char* usageLine();
// What --help prints.
std::string helpText();

}  // namespace quelmora::solo
