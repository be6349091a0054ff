// Options as --name value or --name=value.
#include "solo_options.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace quelmora::solo {
namespace {

// The longest pause between the computer's keys: a minute.
constexpr unsigned long long kLongestDelay = 60000;

// Takes digits alone, because strtoull would also accept leading blanks and a sign, and "-1" would
// come back as a huge number. `number` is written only on success.
bool parseNumber(const std::string& text, unsigned long long& number) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  // strtoull reports an overflow through errno but does not reset it, so an ERANGE left by an
  // earlier call would refuse a good number.
  errno = 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
  if (errno == ERANGE || *end != '\0') return false;
  number = value;
  return true;
}

// The limit is checked before play.step is set, so a refused delay leaves the old one: 60000
// passes, 60001 does not.
bool parseDelay(const std::string& text, ComputerPlay& play) {
  unsigned long long milliseconds = 0;
  if (!parseNumber(text, milliseconds) || milliseconds > kLongestDelay) return false;
  play.step = std::chrono::milliseconds(milliseconds);
  return true;
}

bool parseComputer(const std::string& text, ComputerPlay& play) {
  if (text != "1" && text != "2" && text != "both") return false;
  // Each flag asks only that the other side was not named: "1" gives true and false, "2" false and
  // true, "both" true twice. This holds because other texts were refused above.
  play.playsFirst = text != "2";
  play.playsSecond = text != "1";
  return true;
}

}  // namespace

const char* usageLine() {
  return "usage: quelmora-solo [--level easy|normal|hard|expert] [--computer 1|2|both] "
         "[--delay MS] [--seed N]";
}

// The ranges and defaults are plain text here, so a change to kLongestDelay must be repeated here
// and in the misuse message for --delay.
std::string helpText() {
  return std::string(usageLine()) +
         "\n"
         "Nine-board tic-tac-toe against the computer, in a terminal.\n"
         "\n"
         "  --level LEVEL    how well the computer plays: easy, normal (the default), hard or\n"
         "                   expert\n"
         "  --computer SIDE  the player the computer is: 1 (moves first), 2 (the default) or\n"
         "                   both (it plays itself)\n"
         "  --delay MS       the computer's pause between two of its keys, in milliseconds:\n"
         "                   0 to 60000, 40 by default\n"
         "  --seed N         the same number plays the same moves again (0 to 2^64-1)\n"
         "  --help           show this help and exit\n"
         "  --version        show the version and exit\n"
         "\n"
         "Arrow keys steer the cursor, Enter places a stone, s saves, q quits;\n"
         "on your turn u takes your last move back and h shows a hint (Enter plays it).\n"
         "When a game ends, n plays another, x another with the sides swapped,\n"
         "u takes the last move back and plays on, q quits. The score is kept until then.\n";
}

// Reads from left to right and stops at the first --help, --version or mistake, leaving later
// arguments unread. An option given twice keeps its last value.
SoloCommand parseCommandLine(int argc, const char* const* argv) {
  SoloCommand command;
  // Starts from a fresh command, so options read before the mistake are dropped.
  const auto misuse = [](std::string why) {
    SoloCommand wrong;
    wrong.action = SoloCommand::Action::kMisuse;
    wrong.misuse = std::move(why);
    return wrong;
  };
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    if (name == "--help") return {SoloCommand::Action::kHelp, {}, {}, {}};
    if (name == "--version") return {SoloCommand::Action::kVersion, {}, {}, {}};
    std::optional<std::string> value;
    // "--seed=7" becomes the name "--seed" and the value "7". "--seed=" has a value, the empty
    // text, so the next argument is not taken in its place.
    const std::size_t equals = name.find('=');
    if (equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    // Comes before a value is looked for, so an unknown last option is called unknown and not
    // short of a value; argv[i] is still the option itself here.
    if (name != "--level" && name != "--computer" && name != "--delay" && name != "--seed") {
      return misuse("unknown option '" + std::string(argv[i]) + "'");
    }
    // The next argument is taken whatever it looks like: in "--level --seed", "--seed" is the
    // level's value.
    if (!value && i + 1 < argc) value = argv[++i];
    if (!value) return misuse("'" + name + "' needs a value");
    if (name == "--level") {
      const std::optional<engine::Level> level = engine::levelNamed(*value);
      if (!level) return misuse("'" + *value + "' is no level: easy, normal, hard or expert");
      command.play.level = *level;
    } else if (name == "--computer") {
      if (!parseComputer(*value, command.play)) {
        return misuse("'" + *value + "' is no side for the computer: 1, 2 or both");
      }
    } else if (name == "--delay") {
      if (!parseDelay(*value, command.play)) {
        return misuse("'" + *value + "' is no delay: 0 to 60000 milliseconds");
      }
    } else {
      // Only --seed can reach this branch; a new option needs its name in the check above and a
      // branch of its own before this one.
      unsigned long long seed = 0;
      if (!parseNumber(*value, seed)) {
        return misuse("'" + *value + "' is no seed: 0 to 18446744073709551615");
      }
      command.seed = seed;
    }
  }
  return command;
}

}  // namespace quelmora::solo
