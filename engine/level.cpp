// The levels' search budgets, measured against reference players by bench/engine_strength: each
// level's playouts are chosen so that its slowest move, the first of the game, stays within its
// time on one core.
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
      settings.iterations = 100000;
      settings.work = 1700000;
      break;
    case Level::kExpert:
      settings.iterations = 200000;
      settings.work = 3500000;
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
