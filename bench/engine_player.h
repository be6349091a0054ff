// The engine as a player of the match runner: a level's search, seeded anew for each game.
#pragma once

#include <memory>
#include <string>

#include "reference_players.h"
#include "search.h"

namespace quelmora::bench {

std::unique_ptr<Player> enginePlayer(const std::string& name,
                                     const engine::SearchSettings& settings);

}  // namespace quelmora::bench
