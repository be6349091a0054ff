// How the computer plays, as the command line sets it: its level, its side or sides, the seed of
// its search and the pace of its keys.
#pragma once

#include <chrono>
#include <cstdint>

#include "level.h"

namespace quelmora::solo {

struct ComputerPlay {
  engine::Level level = engine::Level::kNormal;
  bool playsFirst = false;  // player 1, ○
  bool playsSecond = true;  // player 2, ×
  std::uint64_t seed = 0;
  // Before each of the computer's keys; the rest on its cell before Enter is kRestSteps of them.
  std::chrono::milliseconds step{40};

  bool plays(int player) const { return player == 1 ? playsFirst : playsSecond; }
  bool playsItself() const { return playsFirst && playsSecond; }
};

// The computer's cursor rests on its cell this many steps before Enter, so that a person sees
// where it goes.
constexpr int kRestSteps = 6;

}  // namespace quelmora::solo
