// Plain players to measure the engine against, written apart from its search: they share only
// the board, for the rules. Each draws its random numbers from a generator of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board.h"

namespace quelmora::bench {

class Player {
 public:
  virtual ~Player() = default;
  virtual std::string name() const = 0;
  // A new game begins; `seed` makes the player's choices in it reproducible.
  virtual void newGame(std::uint64_t seed) = 0;
  // A legal move in `board`, whose game is not over.
  virtual engine::Move choose(const engine::Board& board) = 0;
  // The playouts (or the search's iterations) the last choice took; 0 for players without any.
  virtual std::int64_t lastIterations() const { return 0; }
};

// Any legal move, uniformly.
std::unique_ptr<Player> randomPlayer();

// A move that wins a small grid, else one that takes the cell where the opponent would complete a
// line in that grid, else any legal move.
std::unique_ptr<Player> winBlockPlayer();

// Plain UCT (UCB1, results 1, ½, 0, the exploration constant given: the textbook's √2 or 1.0,
// which plays better here), one node added per playout, uniformly random playouts, a fresh tree
// for every move, the most visited move played: `playouts` per move.
std::unique_ptr<Player> plainUctPlayer(const std::string& name, int playouts, double exploration);

}  // namespace quelmora::bench
