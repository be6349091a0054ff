// The reference players: random, "win a grid, else block, else random", and plain UCT.
#include "reference_players.h"

#include <cmath>

namespace quelmora::bench {
namespace {

using engine::Board;
using engine::Move;
using engine::MoveList;

Move anyOf(const std::vector<Move>& moves, std::mt19937_64& random) {
  return moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random)];
}

std::vector<Move> legalMoves(const Board& board) {
  MoveList list;
  board.legalMoves(list);
  return std::vector<Move>(list.begin(), list.end());
}

class RandomPlayer final : public Player {
 public:
  std::string name() const override { return "random"; }
  void newGame(std::uint64_t seed) override { random_.seed(seed); }
  Move choose(const Board& board) override { return anyOf(legalMoves(board), random_); }

 private:
  std::mt19937_64 random_;
};

// Whether `player`'s stone on `move` makes a line of three in its small grid.
bool completesLine(const Board& board, int player, Move move) {
  const engine::Mask after = static_cast<engine::Mask>(board.stones(player, engine::gridOf(move)) |
                                                       engine::bit(engine::cellOf(move)));
  for (engine::Mask line : engine::kLines) {
    if ((after & line) == line) return true;
  }
  return false;
}

class WinBlockPlayer final : public Player {
 public:
  std::string name() const override { return "win-block"; }
  void newGame(std::uint64_t seed) override { random_.seed(seed); }
  Move choose(const Board& board) override {
    const std::vector<Move> moves = legalMoves(board);
    std::vector<Move> wins;
    std::vector<Move> blocks;
    for (Move move : moves) {
      if (completesLine(board, board.toMove(), move)) wins.push_back(move);
      if (completesLine(board, 3 - board.toMove(), move)) blocks.push_back(move);
    }
    if (!wins.empty()) return anyOf(wins, random_);
    if (!blocks.empty()) return anyOf(blocks, random_);
    return anyOf(moves, random_);
  }

 private:
  std::mt19937_64 random_;
};

class PlainUctPlayer final : public Player {
 public:
  explicit PlainUctPlayer(int playouts) : playouts_(playouts) {
    nodes_.reserve(static_cast<std::size_t>(playouts) + 1);
  }

  std::string name() const override { return "uct-" + std::to_string(playouts_); }
  void newGame(std::uint64_t seed) override { random_.seed(seed); }

  Move choose(const Board& board) override {
    rootPlayer_ = board.toMove();
    nodes_.clear();
    nodes_.push_back(Node{});
    nodes_[0].untried = legalMoves(board);
    for (int i = 0; i < playouts_; ++i) iterate(board);
    std::size_t best = 0;
    for (std::size_t child : nodes_[0].children) {
      if (best == 0 || nodes_[child].visits > nodes_[best].visits) best = child;
    }
    return nodes_[best].move;
  }

 private:
  struct Node {
    Move move = 0;
    int visits = 0;
    double wins = 0;  // for the player who made `move`
    std::vector<std::size_t> children;
    std::vector<Move> untried;
  };

  void iterate(Board board) {
    std::vector<std::size_t>& path = path_;
    path.assign(1, 0);
    std::size_t node = 0;
    while (nodes_[node].untried.empty() && !nodes_[node].children.empty()) {
      node = selectChild(node);
      board.play(nodes_[node].move);
      path.push_back(node);
    }
    if (!nodes_[node].untried.empty()) {
      std::vector<Move>& untried = nodes_[node].untried;
      const std::size_t pick =
          std::uniform_int_distribution<std::size_t>(0, untried.size() - 1)(random_);
      const Move move = untried[pick];
      untried[pick] = untried.back();
      untried.pop_back();
      board.play(move);
      Node child;
      child.move = move;
      if (!board.over()) child.untried = legalMoves(board);
      nodes_.push_back(std::move(child));
      nodes_[node].children.push_back(nodes_.size() - 1);
      node = nodes_.size() - 1;
      path.push_back(node);
    }
    while (!board.over()) {
      MoveList moves;
      board.legalMoves(moves);
      board.play(moves.moves[std::uniform_int_distribution<int>(0, moves.count - 1)(random_)]);
    }
    const engine::Outcome outcome = board.outcome();
    // The mover at path[i] is the root's player to move when i is odd.
    for (std::size_t i = 0; i < path.size(); ++i) {
      Node& n = nodes_[path[i]];
      const int mover = i % 2 == 1 ? rootPlayer_ : 3 - rootPlayer_;
      ++n.visits;
      n.wins += outcome == engine::Outcome::kDrawn                          ? 0.5
                : (outcome == engine::Outcome::kPlayer1Won) == (mover == 1) ? 1.0
                                                                            : 0.0;
    }
  }

  std::size_t selectChild(std::size_t node) const {
    const double logVisits = std::log(static_cast<double>(nodes_[node].visits));
    std::size_t best = 0;
    double bestValue = -1;
    for (std::size_t child : nodes_[node].children) {
      const Node& n = nodes_[child];
      const double value = n.wins / n.visits + std::sqrt(2.0 * logVisits / n.visits);
      if (value > bestValue) {
        bestValue = value;
        best = child;
      }
    }
    return best;
  }

  int playouts_;
  int rootPlayer_ = 1;
  std::mt19937_64 random_;
  std::vector<Node> nodes_;
  std::vector<std::size_t> path_;
};

}  // namespace

std::unique_ptr<Player> randomPlayer() {
  return std::make_unique<RandomPlayer>();
}

std::unique_ptr<Player> winBlockPlayer() {
  return std::make_unique<WinBlockPlayer>();
}

std::unique_ptr<Player> plainUctPlayer(int playouts) {
  return std::make_unique<PlainUctPlayer>(playouts);
}

}  // namespace quelmora::bench
