// The engine's search behind the match runner's player interface.
#include "engine_player.h"

#include <optional>

namespace quelmora::bench {
namespace {

// Adapts engine::Search to the Player interface, keeping the name and settings for the player's
// lifetime and one search per game.
class EnginePlayer final : public Player {
 public:
  EnginePlayer(std::string name, const engine::SearchSettings& settings)
      : name_(std::move(name)), settings_(settings) {}

  std::string name() const override { return name_; }
  // Replaces the previous game's search with a new one built from the same settings. search_ is
  // empty until the first call, and choose and lastIterations dereference it unchecked, so newGame
  // must come first.
  void newGame(std::uint64_t seed) override { search_.emplace(settings_, seed); }
  engine::Move choose(const engine::Board& board) override { return search_->choose(board); }
  std::int64_t lastIterations() const override { return search_->iterationsDone(); }

 private:
  std::string name_;
  engine::SearchSettings settings_;
  std::optional<engine::Search> search_;
};

}  // namespace

std::unique_ptr<Player> enginePlayer(const std::string& name,
                                     const engine::SearchSettings& settings) {
  return std::make_unique<EnginePlayer>(name, settings);
}

}  // namespace quelmora::bench
