// The search's speed against plain UCT's: both search the same positions, each with a fresh tree
// and the same budget, and the iterations each completes per second of processor time are printed.
#pragma once

#include "search.h"

namespace quelmora::bench {

void printSpeed(const engine::SearchSettings& settings);

}  // namespace quelmora::bench
