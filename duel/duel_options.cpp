// Options as --name value or --name=value; join takes two words.
#include "duel_options.h"

#include <optional>
#include <vector>

#include "host_port.h"
#include "join_code.h"
#include "protocol.h"

namespace quelmora::duel {
namespace {

// Callers return this result at once, so the first mistake on the command line is the one
// reported.
DuelCommand misuse(std::string why) {
  DuelCommand command;
  command.action = DuelCommand::Action::kMisuse;
  command.misuse = std::move(why);
  return command;
}

// Takes the words after "host" from left to right. When an option is repeated, the last value
// stands.
DuelCommand parseHost(const std::vector<std::string>& words) {
  DuelCommand command;
  command.action = DuelCommand::Action::kHost;
  command.host.port = network::kDefaultPort;
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string name = words[i];
    std::optional<std::string> value;
    // Only the first '=' splits, so a value may itself contain one. "--port=" gives an empty value
    // that is present, so the next word isn't taken in its place.
    if (const std::size_t equals = name.find('='); equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    // Checked before a value is taken, so an unknown option is reported as such even when it is
    // the last word.
    if (name != "--port" && name != "--listen" && name != "--code" && name != "--side") {
      return misuse("unknown option '" + words[i] + "'");
    }
    // Takes the next word whatever it looks like, and steps i past it so that it isn't read as an
    // option: "--side --port" is refused because "--port" is no side.
    if (!value && i + 1 < words.size()) value = words[++i];
    if (!value) return misuse("'" + name + "' needs a value");
    if (name == "--port") {
      const std::optional<std::uint16_t> port = network::parsePort(*value);
      if (!port) return misuse("'" + *value + "' is no port: 0 to 65535 (0: any free one)");
      command.host.port = *port;
    } else if (name == "--listen") {
      if (value->empty()) return misuse("'--listen' needs an address");
      command.host.listen = *value;
    } else if (name == "--code") {
      if (!network::validJoinCode(*value)) {
        return misuse("'" + *value + "' is no join code: 6 to 32 letters, digits and dashes");
      }
      command.host.code = *value;
    } else {
      if (*value != "1" && *value != "2") return misuse("'" + *value + "' is no side: 1 or 2");
      // Only "1" and "2" get this far, so anything but "1" means 2.
      command.host.side = *value == "1" ? 1 : 2;
    }
  }
  return command;
}

DuelCommand parseJoin(const std::vector<std::string>& words) {
  // The word "join" is already removed, so exactly the address and the code remain; options are
  // not accepted here.
  if (words.size() != 2) return misuse("join needs the host's address and the join code");
  // The default port is handed over for an address that names none.
  const std::optional<network::HostPort> where =
      network::parseHostPort(words[0], network::kDefaultPort);
  if (!where) return misuse("'" + words[0] + "' is no HOST[:PORT]");
  // The code is checked by the host; a code no host could have given is told at once.
  if (!network::validJoinCode(words[1])) {
    return misuse("'" + words[1] + "' is no join code: 6 to 32 letters, digits and dashes");
  }
  DuelCommand command;
  command.action = DuelCommand::Action::kJoin;
  command.join = {where->host, where->port, words[1]};
  return command;
}

}  // namespace

const char* usageText() {
  return "usage: quelmora-duel host [--port N] [--listen ADDRESS] [--code CODE] [--side 1|2]\n"
         "       quelmora-duel join HOST[:PORT] CODE\n"
         "       quelmora-duel --help | --version";
}

// Begins with usageText(), so the two can't differ in their synopsis. The limits and defaults
// below are plain text, and must be changed by hand along with the parsing above.
std::string helpText() {
  return std::string(usageText()) +
         "\n"
         "Nine-board tic-tac-toe with a friend on another computer, each in their own terminal.\n"
         "\n"
         "  host             wait for the friend, show the address and the join code to give them\n"
         "  --port N         the port to listen on: 47019 by default, 0 for any free one\n"
         "  --listen ADDR    the address to listen on: every address of the machine by default\n"
         "  --code CODE      the join code: 6 to 32 letters, digits and dashes; a random one by\n"
         "                   default\n"
         "  --side 1|2       the host's side: 1 (moves first, the default) or 2\n"
         "  join HOST[:PORT] CODE\n"
         "                   join the game hosted at HOST with the code the host gave\n"
         "  --help           show this help and exit\n"
         "  --version        show the version and exit\n"
         "\n"
         "Arrow keys steer the cursor and Enter places a stone on your turn; s saves in both\n"
         "players' gameData.txt, q ends the game for both. The connection is not encrypted.\n";
}

// argv[0] is skipped as the program's name, so argc must be at least 1. Nothing is printed or
// opened here: the caller acts on the returned command.
DuelCommand parseCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  // Looks through all the words before anything else is checked, so "host --side 9 --help" shows
  // the help and not the error. If both --help and --version are given, the earlier one wins.
  for (const std::string& word : words) {
    if (word == "--help") return {DuelCommand::Action::kHelp, {}, {}, {}};
    if (word == "--version") return {DuelCommand::Action::kVersion, {}, {}, {}};
  }
  if (words.empty()) return misuse("host or join?");
  // A copy, because erasing the first word would leave a reference to it showing the next word or
  // nothing.
  const std::string action = words.front();
  words.erase(words.begin());
  if (action == "host") return parseHost(words);
  if (action == "join") return parseJoin(words);
  return misuse("unknown command '" + action + "': host or join");
}

}  // namespace quelmora::duel
