/*
 * Connects a scripted back end to the process-wide console and plays a program on it until it
 * returns or asks for a key the script lacks. The run overloads all end in the one taking a
 * function. Because the console is shared, a second harness alive at the same time would take over
 * its model and back end.
 */
#include "game_harness.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "console_device.h"
#include "game.h"
#include "play_game.h"
#include "screen_text.h"

namespace quelmora::testing {

using termconsole::Console;

GameHarness::GameHarness() : GameHarness(std::filesystem::temp_directory_path()) {}

GameHarness::GameHarness(const std::filesystem::path& parent) : directory_(parent) {
  Console::instance().model().reset();
  Console::instance().useBackend(&backend_);
}

GameHarness::~GameHarness() {
  // Members are destroyed after this body, so the console lets go of backend_ while it still
  // exists.
  Console::instance().useBackend(nullptr);
}

bool GameHarness::run() {
  Game game;
  return run(game);
}

bool GameHarness::run(Game& game) {
  return run([&game] { return quelmora::playGame(game); });
}

bool GameHarness::run(const std::function<int()>& program) {
  try {
    exitCode_ = program();
    Console::instance().present();
    return true;
  } catch (const termconsole::ScriptedBackend::InputEnded&) {
    // exitCode_ keeps its earlier value here, -1 if no run has returned yet.
    return false;
  }
}

const termconsole::ScreenModel& GameHarness::screen() const {
  return Console::instance().model();
}

std::string GameHarness::screenText() const {
  return termconsole::screenText(screen());
}

std::string GameHarness::textAt(int x, int y, int width) const {
  return termconsole::cellsText(screen(), x, y, width);
}

std::uint16_t GameHarness::attributeAt(int x, int y) const {
  return screen().cell(x, y).attribute;
}

bool GameHarness::exists(const std::string& name) const {
  return std::filesystem::exists(path(name));
}

std::string GameHarness::readFile(const std::string& name) const {
  // A file that cannot be opened reads as an empty string; exists() tells the two apart.
  std::ifstream in(path(name), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void GameHarness::writeFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path(name), std::ios::binary);
  out << bytes;
}

}  // namespace quelmora::testing
