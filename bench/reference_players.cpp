// The reference players: random, "win a grid, else block, else random", and plain UCT.
#include "reference_players.h"

#include <cmath>
#include <utility>

namespace quelmora::bench {
namespace {

using engine::Board;
using engine::Move;
using engine::MoveList;

// Provides three opponents of rising effort behind the Player interface: one picks any legal move,
// one looks a single stone ahead within a small grid, and one grows a search tree by random
// playouts. Each owns a generator that newGame reseeds, so the same seed and positions give the
// same choices. The tree player rebuilds its nodes for every choice, runs a fixed number of
// playouts through them, and answers with the most visited root move. The factories at the end are
// the way in from outside.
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
  // The stone is added to a copy of the grid's mask, so the board stays as it is and `player` need
  // not be the side to move.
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
      // 3 - toMove() turns 1 into 2 and 2 into 1, asking whether the opponent would complete a
      // line here. A move can land in both lists; wins are drawn from first.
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
  PlainUctPlayer(std::string name, int playouts, double exploration)
      : name_(std::move(name)), playouts_(playouts), exploration_(exploration) {}

  std::string name() const override { return name_; }
  void newGame(std::uint64_t seed) override { random_.seed(seed); }
  // The fixed budget is the true count, since choose runs all its playouts without stopping early.
  std::int64_t lastIterations() const override { return playouts_; }

  // Needs a board with at least one legal move, because the answer is read from the root's first
  // child. Equal visit counts keep the earlier child.
  Move choose(const Board& board) override {
    rootPlayer_ = board.toMove();
    nodes_.clear();
    nodes_.push_back(Node{});
    addChildren(0, board);
    for (int i = 0; i < playouts_; ++i) iterate(board);
    const Node& root = nodes_[0];
    std::uint32_t best = root.firstChild;
    for (std::uint32_t child = root.firstChild; child < root.firstChild + root.childCount;
         ++child) {
      if (nodes_[child].visits > nodes_[best].visits) best = child;
    }
    return nodes_[best].move;
  }

 private:
  // A node's children sit side by side, made all at once but tried one a playout: those before
  // `tried` have been played, the others wait in no particular order, as a textbook's untried
  // list does.
  struct Node {
    std::uint32_t firstChild = 0;  // 0 while the children are not made
    std::uint32_t visits = 0;
    float wins = 0;  // for the player who made `move`
    Move move = 0;
    std::uint8_t childCount = 0;
    std::uint8_t tried = 0;
  };

  // Takes an index rather than a reference because push_back may move the nodes. The root holds
  // index 0, so a block of children starts at 1 or later and 0 can mean "not made".
  void addChildren(std::uint32_t node, const Board& board) {
    MoveList moves;
    board.legalMoves(moves);
    const auto first = static_cast<std::uint32_t>(nodes_.size());
    for (Move move : moves) {
      Node child;
      child.move = move;
      nodes_.push_back(child);
    }
    nodes_[node].firstChild = first;
    nodes_[node].childCount = static_cast<std::uint8_t>(moves.count);
  }

  // Runs one playout on its own copy of the board: descend through fully tried nodes, add one new
  // node, finish at random, then credit the result along path_.
  void iterate(Board board) {
    path_.clear();
    std::uint32_t node = 0;
    path_.push_back(node);
    while (!board.over()) {
      if (nodes_[node].firstChild == 0) addChildren(node, board);
      // This reference must be taken after addChildren, whose push_back calls can reallocate
      // nodes_.
      Node& parent = nodes_[node];
      if (parent.tried < parent.childCount) {
        // A new node: one of the untried moves at random, then the playout from it.
        const std::uint32_t pick = parent.firstChild + parent.tried +
                                   std::uniform_int_distribution<std::uint32_t>(
                                       0, parent.childCount - parent.tried - 1u)(random_);
        // Moves the pick to the front of the untried ones. With firstChild 10, tried 2 and
        // childCount 5, the pick is 12, 13 or 14; it is swapped into 12 and tried becomes 3.
        // Untried nodes have no children or visits yet, so swapping them breaks no index held
        // elsewhere.
        std::swap(nodes_[pick], nodes_[parent.firstChild + parent.tried]);
        node = parent.firstChild + parent.tried++;
        board.play(nodes_[node].move);
        path_.push_back(node);
        break;
      }
      // Reached only when every child has been tried, so each has at least one visit and
      // selectChild never divides by zero.
      node = selectChild(node);
      board.play(nodes_[node].move);
      path_.push_back(node);
    }
    while (!board.over()) {
      MoveList moves;
      board.legalMoves(moves);
      board.play(moves.moves[std::uniform_int_distribution<int>(0, moves.count - 1)(random_)]);
    }
    const engine::Outcome outcome = board.outcome();
    // The mover at path[i] is the root's player to move when i is odd.
    for (std::size_t i = 0; i < path_.size(); ++i) {
      Node& n = nodes_[path_[i]];
      const int mover = i % 2 == 1 ? rootPlayer_ : 3 - rootPlayer_;
      ++n.visits;
      // Wins are counted for the player who moved into the node, so a parent picking its highest
      // child picks what is best for the side to move there.
      n.wins += outcome == engine::Outcome::kDrawn                          ? 0.5f
                : (outcome == engine::Outcome::kPlayer1Won) == (mover == 1) ? 1.0f
                                                                            : 0.0f;
    }
  }

  std::uint32_t selectChild(std::uint32_t node) const {
    const Node& parent = nodes_[node];
    const double logVisits = std::log(static_cast<double>(parent.visits));
    std::uint32_t best = parent.firstChild;
    // Values are never negative, so the first child always replaces this start value.
    double bestValue = -1;
    for (std::uint32_t child = parent.firstChild; child < parent.firstChild + parent.childCount;
         ++child) {
      const Node& n = nodes_[child];
      // Win rate plus a bonus that shrinks with visits: 6 wins in 10 visits under a parent with
      // 100, at exploration 1, give 0.6 + sqrt(4.605 / 10), about 1.28.
      const double value =
          n.wins / n.visits + exploration_ * std::sqrt(logVisits / static_cast<double>(n.visits));
      if (value > bestValue) {
        bestValue = value;
        best = child;
      }
    }
    return best;
  }

  std::string name_;
  int playouts_;
  double exploration_;
  int rootPlayer_ = 1;
  std::mt19937_64 random_;
  std::vector<Node> nodes_;
  std::vector<std::uint32_t> path_;
};

}  // namespace

std::unique_ptr<Player> randomPlayer() {
  return std::make_unique<RandomPlayer>();
}

std::unique_ptr<Player> winBlockPlayer() {
  return std::make_unique<WinBlockPlayer>();
}

// The name is only a label here; the search follows the two numbers, whatever the name says.
std::unique_ptr<Player> plainUctPlayer(const std::string& name, int playouts, double exploration) {
  return std::make_unique<PlainUctPlayer>(name, playouts, exploration);
}

}  // namespace quelmora::bench
