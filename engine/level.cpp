// The levels' search budgets, measured against reference players by bench/engine_strength. The
// two lower levels count iterations; the two upper count work, which keeps every move near the
// average time, so that their average can come close to its limit on one core while the slowest
// move stays well within its own. Their caps on iterations bound the tree's memory.
#include "level.h"

namespace quelmora::engine {

SearchSettings settingsFor(Level level) {
  SearchSettings settings;
  switch (level) {
    case Level::kEasy:
      // A beginner must be able to win: a short search, and a quarter of the moves at random.
      settings.iterations = 100;
      settings.randomMoveChance = 0.25;
      break;
    case Level::kNormal:
      settings.iterations = 3000;
      break;
    case Level::kHard:
      // About 35 ms of CPU a move.
      settings.iterations = 100000;
      settings.work = 2200000;
      break;
    case Level::kExpert:
      // About 80 ms of CPU a move.
      settings.iterations = 300000;
      settings.work = 5000000;
      break;
  }
  return settings;
}

const char* nameOf(Level level) {
  switch (level) {
    case Level::kEasy:
      return "easy";
    case Level::kNormal:
      return "normal";
    case Level::kHard:
      return "hard";
    case Level::kExpert:
      return "expert";
  }
  return "";
}

std::optional<Level> levelNamed(std::string_view name) {
  for (Level level : kLevels) {
    if (name == nameOf(level)) return level;
  }
  return std::nullopt;
}

}  // namespace quelmora::engine
