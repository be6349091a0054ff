// Runs the whole game in-process on the scripted back end, in a working directory of its own, and
// reads back the screen, the files and how the run ended.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "scratch_directory.h"
#include "screen_model.h"
#include "scripted_backend.h"

class Game;

namespace quelmora::testing {

class GameHarness {
 public:
  // A fresh console and an empty working directory, the test's until it ends.
  GameHarness();
  // The same, with the working directory made inside `parent` (for example a memory-backed file
  // system, where the many saves of a long test cost no disk flushes).
  explicit GameHarness(const std::filesystem::path& parent);
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // The keys the next run reads.
  termconsole::ScriptedBackend& keys() { return backend_; }

  // Runs the game as the program does until it returns (true, its exit code in exitCode()) or
  // waits for a key the script does not have (false).
  bool run();
  // The same on `game`, which the test may look at meanwhile.
  bool run(Game& game);
  // The same for a program of the test's own that plays the game, returning its exit code.
  bool run(const std::function<int()>& program);
  int exitCode() const { return exitCode_; }

  const termconsole::ScreenModel& screen() const;
  std::string screenText() const;

  // Text of `width` columns from (x, y), a double-byte character counting as two columns.
  std::string textAt(int x, int y, int width) const;
  std::uint16_t attributeAt(int x, int y) const;

  const std::filesystem::path& directory() const { return directory_.path(); }
  std::filesystem::path path(const std::string& name) const { return directory() / name; }
  bool exists(const std::string& name) const;
  std::string readFile(const std::string& name) const;
  void writeFile(const std::string& name, const std::string& bytes) const;

 private:
  ScratchDirectory directory_;
  termconsole::ScriptedBackend backend_;
  int exitCode_ = -1;
};

}  // namespace quelmora::testing
