// Reads long_game.keys, whose path the build passes in.
#include "long_game.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "console_device.h"
#include "scripted_backend.h"
#include "terminal_front_end.h"

namespace quelmora::cost {

std::vector<std::string> longGameKeys() {
  std::ifstream file(QUELMORA_LONG_GAME);
  std::vector<std::string> keys;
  std::string line;
  while (std::getline(file, line)) {
    // A '#' starts a comment only in the first column: in "up # x" the '#' and the x would become
    // keys too.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string key;
    while (words >> key) keys.push_back(key);
  }
  return keys;
}

termconsole::KeyCodes keyCodesOf(const std::string& name) {
  namespace keys = termconsole::keys;
  if (name == "enter") return keys::kEnter;
  if (name == "up") return keys::kUp;
  if (name == "down") return keys::kDown;
  if (name == "left") return keys::kLeft;
  if (name == "right") return keys::kRight;
  // Other names count by their first character only, and at() throws on an empty one.
  return keys::character(static_cast<unsigned char>(name.at(0)));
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
  // The mode picks the prefix and the key the last letter: "up" is ESC O A with keypadTransmit and
  // ESC [ A without.
  if (direction != nullptr) return std::string(keypadTransmit ? "\x1bO" : "\x1b[") + direction;
  // The Enter key sends a carriage return, not a newline.
  if (name == "enter") return "\r";
  // Sent whole, unlike in keyCodesOf, which takes the first character alone.
  return name;
}

bool isArrow(const std::string& name) {
  return name == "up" || name == "down" || name == "left" || name == "right";
}

void useTerminal(const char* term) {
  setenv("TERM", term, 1);
  setenv("LANG", "C.UTF-8", 1);
  // LC_ALL takes precedence over LANG, so a value inherited from the caller would undo the line
  // above.
  unsetenv("LC_ALL");
  termconsole::Console::instance().useBackend(&termconsole::terminalBackend());
}

}  // namespace quelmora::cost
