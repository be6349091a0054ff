// Reads long_game.keys, whose path the build passes in, and plays it.
#include "long_game.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace quelmora::testing {

std::vector<std::string> longGameKeys() {
  std::ifstream file(QUELMORA_LONG_GAME);
  std::vector<std::string> keys;
  std::string line;
  while (std::getline(file, line)) {
    // Blank lines and lines with '#' in the first column hold no keys. A '#' further along would
    // be read as part of a key name.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string key;
    while (words >> key) keys.push_back(key);
  }
  return keys;
}

int countOf(const std::vector<std::string>& keys, const std::string& name) {
  return static_cast<int>(std::count(keys.begin(), keys.end(), name));
}

std::string terminalBytes(const std::string& name, bool keypadTransmit) {
  const char* const direction = name == "up"      ? "A"
                                : name == "down"  ? "B"
                                : name == "right" ? "C"
                                : name == "left"  ? "D"
                                                  : nullptr;
  // With keypadTransmit set, "up" becomes ESC O A; without it, ESC [ A.
  if (direction != nullptr) return std::string(keypadTransmit ? "\x1bO" : "\x1b[") + direction;
  if (name == "enter") return "\r";
  // Any other name is typed as it stands, so "s" sends the single byte s.
  return name;
}

bool isArrow(const std::string& name) {
  return name == "up" || name == "down" || name == "left" || name == "right";
}

bool isStone(const std::string& name) {
  return name == "enter";
}

GameTraffic playKeys(PtyTerminal& terminal, const std::vector<std::string>& names,
                     const std::function<void()>& whileWaiting) {
  // The terminal's waitForKey() also returns true once the program has ended, so the answer to a
  // key that ends it is still recorded. whileWaiting is held back then, as it may rely on a
  // running program.
  const auto waitForKey = [&] {
    if (!terminal.waitForKey()) return false;
    if (whileWaiting && !terminal.ended()) whileWaiting();
    return true;
  };
  GameTraffic traffic;
  if (!waitForKey()) {
    traffic.failure = "no menu";
    return traffic;
  }
  traffic.menu = terminal.output();
  traffic.menuWrites = terminal.writeCalls();
  traffic.menuShownAt = terminal.lastOutputAt();
  // xterm's and screen's keypad transmit mode (smkx) begins so.
  const bool keypadTransmit = traffic.menu.find("\x1b[?1h") != std::string::npos;
  for (const std::string& name : names) {
    // Collected output only grows, so its size before the key marks where the answer begins: 500
    // bytes before and 620 after give an answer of 120. Both samples come before type(), because
    // the program may start writing as soon as the key arrives.
    const std::size_t shownBefore = terminal.output().size();
    const long writesBefore = terminal.writeCalls();
    terminal.type(terminalBytes(name, keypadTransmit));
    if (!waitForKey()) {
      // The number is the key's index from 0: when the third key gets no answer, the text says
      // "key 2".
      traffic.failure =
          "key " + std::to_string(traffic.keys.size()) + " (" + name + ") got no answer";
      return traffic;
    }
    const long writesAfter = terminal.writeCalls();
    // After the program has ended writeCalls() gives -1, and subtracting 40 earlier calls from
    // that would record -41, so -1 is kept as the mark for unknown.
    traffic.keys.push_back({name, terminal.output().substr(shownBefore),
                            writesAfter < 0 ? -1 : writesAfter - writesBefore});
  }
  return traffic;
}

double averageBytes(const std::vector<KeyTraffic>& keys, bool (*counted)(const std::string&)) {
  long total = 0;
  int count = 0;
  for (const KeyTraffic& key : keys) {
    if (!counted(key.name)) continue;
    total += static_cast<long>(key.shown.size());
    ++count;
  }
  // The sum is cast before dividing to keep the fraction: answers of 10 and 13 bytes average 11.5.
  return count == 0 ? 0.0 : static_cast<double>(total) / count;
}

}  // namespace quelmora::testing
