// The command line of quelmora-duel: host a game (its port, the address it listens on, the join
// code, the host's side) or join one (the host's address and the code).
#pragma once

#include <cstdint>
#include <string>

namespace quelmora::duel {

struct HostOptions {
  std::uint16_t port = 0;  // set to the default port unless --port says otherwise
  std::string listen;      // empty: every address of the machine
  std::string code;        // empty: a new random one
  int side = 1;            // the host's: 1 (○, moves first) or 2 (×)
};

struct JoinOptions {
  std::string host;  // a name or an address, without brackets
  std::uint16_t port = 0;
  std::string code;
};

struct DuelCommand {
  enum class Action { kHost, kJoin, kHelp, kVersion, kMisuse };
  Action action = Action::kMisuse;
  HostOptions host;
  JoinOptions join;
  std::string misuse;  // for kMisuse: what was wrong, naming the argument
};

DuelCommand parseCommandLine(int argc, const char* const* argv);

// The usage lines, without the last line end.
const char* usageText();
// What --help prints.
std::string helpText();

}  // namespace quelmora::duel
