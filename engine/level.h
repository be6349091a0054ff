// The computer's levels: how much it searches, and how often the easiest one plays at random.
#pragma once

#include <optional>
#include <ostream>
#include <string_view>

#include "search.h"

namespace quelmora::engine {

enum class Level { kEasy, kNormal, kHard, kExpert };

constexpr Level kLevels[] = {Level::kEasy, Level::kNormal, Level::kHard, Level::kExpert};

SearchSettings settingsFor(Level level);

// "easy", "normal", "hard", "expert".
const char* nameOf(Level level);
std::optional<Level> levelNamed(std::string_view name);

inline std::ostream& operator<<(std::ostream& out, Level level) {
  return out << nameOf(level);
}

}  // namespace quelmora::engine
