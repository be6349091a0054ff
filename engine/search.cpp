// The tree search: selection by UCT among the moves not proven to lose, expansion of a leaf once
// it has been visited (by default; the settings may ask for more visits), a playout, and the result
// and any proof carried back up the path.
#include "search.h"

#include <algorithm>
#include <cmath>

namespace quelmora::engine {
namespace {

constexpr int kMaxPath = kCells + 2;
// The tree grows by one expansion at most per iteration, about two nodes an iteration on average
// and 81 at most; twelve leave room for the tree kept from the move before. When the tree is full,
// leaves stay leaves.
constexpr std::size_t kNodesPerIteration = 12;
constexpr std::size_t kMostNodes = std::size_t{1} << 23;

// Square roots for selection, looked up for the visit counts most nodes have.
constexpr std::uint32_t kTabulated = 4096;

struct RootTables {
  float rootLog[kTabulated];      // √(ln n), n at least 1
  float inverseRoot[kTabulated];  // 1 / √n, n at least 1
  RootTables() {
    for (std::uint32_t n = 0; n < kTabulated; ++n) {
      const double at = std::max<std::uint32_t>(n, 1);
      rootLog[n] = static_cast<float>(std::sqrt(std::log(at)));
      inverseRoot[n] = static_cast<float>(1 / std::sqrt(at));
    }
  }
};

const RootTables kRoots;

double rootLogOf(std::uint32_t n) {
  return n < kTabulated ? kRoots.rootLog[n] : std::sqrt(std::log(static_cast<double>(n)));
}

double inverseRootOf(std::uint32_t n) {
  return n < kTabulated ? kRoots.inverseRoot[n] : 1 / std::sqrt(static_cast<double>(n));
}

// What `outcome` gives `player`.
float resultFor(int player, Outcome outcome) {
  if (outcome == Outcome::kDrawn) return 0.5f;
  const int winner = outcome == Outcome::kPlayer1Won ? 1 : 2;
  return winner == player ? 1.0f : 0.0f;
}

}  // namespace

Search::Search(const SearchSettings& settings, std::uint64_t seed)
    : settings_(settings),
      random_(seed),
      nodeCapacity_(std::min(
          kMostNodes,
          kNodesPerIteration * static_cast<std::size_t>(settings.iterations) + kCells + 1)) {
  nodes_.reserve(nodeCapacity_);
  spare_.reserve(nodeCapacity_);
}

void Search::start(const Board& board) {
  const std::uint32_t known = searched_ ? nodeFor(board) : 0;
  root_ = board;
  iterationsDone_ = 0;
  workDone_ = 0;
  searched_ = false;
  MoveList moves;
  board.legalMoves(moves);
  if (moves.count == 1 || random_.unit() < settings_.randomMoveChance) {
    chosen_ = moves.moves[random_.below(static_cast<std::uint32_t>(moves.count))];
    done_ = true;
    return;
  }
  if (known != 0) {
    keepSubtree(known);
  } else {
    nodes_.clear();
    nodes_.push_back(Node{});
  }
  searched_ = true;
  done_ = nodes_[0].proof != Proof::kUnknown;
}

std::uint32_t Search::nodeFor(const Board& board) const {
  const Node& root = nodes_[0];
  for (std::uint32_t i = root.firstChild; i < root.firstChild + root.childCount; ++i) {
    Board after = root_;
    after.play(nodes_[i].move);
    if (after == board) return i;
    if (after.over()) continue;
    const Node& child = nodes_[i];
    for (std::uint32_t j = child.firstChild; j < child.firstChild + child.childCount; ++j) {
      Board further = after;
      further.play(nodes_[j].move);
      if (further == board) return j;
    }
  }
  return 0;
}

void Search::keepSubtree(std::uint32_t node) {
  // Breadth first, so that each node's children stay side by side.
  spare_.clear();
  spare_.push_back(nodes_[node]);
  for (std::size_t next = 0; next < spare_.size(); ++next) {
    const Node old = spare_[next];
    if (old.firstChild == 0) continue;
    spare_[next].firstChild = static_cast<std::uint32_t>(spare_.size());
    spare_.insert(spare_.end(), nodes_.begin() + old.firstChild,
                  nodes_.begin() + old.firstChild + old.childCount);
  }
  nodes_.swap(spare_);
}

bool Search::run(int iterations) {
  for (int i = 0; i < iterations && !done_; ++i) {
    workDone_ += iterate();
    ++iterationsDone_;
    done_ = iterationsDone_ >= settings_.iterations ||
            (settings_.work > 0 && workDone_ >= settings_.work) ||
            nodes_[0].proof != Proof::kUnknown;
  }
  return done_;
}

Move Search::choose(const Board& board) {
  start(board);
  while (!run(settings_.iterations)) {
  }
  return best();
}

Move Search::best() const {
  if (!searched_) return chosen_;
  const Node& root = nodes_[0];
  const Node* best = nullptr;
  auto better = [](const Node& a, const Node& b) {
    if (a.visits != b.visits) return a.visits > b.visits;
    return a.score > b.score;
  };
  for (std::uint32_t i = 0; i < root.childCount; ++i) {
    const Node& child = nodes_[root.firstChild + i];
    if (child.proof == Proof::kWin) return child.move;
    if (child.proof == Proof::kLoss) continue;
    if (best == nullptr || better(child, *best)) best = &child;
  }
  if (best != nullptr) return best->move;
  // Every move loses: the one searched most puts the loss off longest, as far as it knows.
  for (std::uint32_t i = 0; i < root.childCount; ++i) {
    const Node& child = nodes_[root.firstChild + i];
    if (best == nullptr || better(child, *best)) best = &child;
  }
  return best->move;
}

int Search::iterate() {
  const std::size_t nodesBefore = nodes_.size();
  Board board = root_;
  std::uint32_t path[kMaxPath];
  int depth = 0;
  std::uint32_t node = 0;
  path[depth++] = node;
  while (nodes_[node].proof == Proof::kUnknown) {
    if (nodes_[node].firstChild == 0) {
      const bool expandNow =
          node == 0 || nodes_[node].visits >= static_cast<std::uint32_t>(settings_.expansionVisits);
      if (!expandNow || !expand(node, board)) break;
    }
    node = select(node);
    board.play(nodes_[node].move);
    path[depth++] = node;
    if (board.over()) {
      // Only the player who moves can win by it.
      nodes_[node].proof = board.outcome() == Outcome::kDrawn ? Proof::kDraw : Proof::kWin;
      break;
    }
  }

  // The result for player 1.
  float result = 0;
  const Node& leaf = nodes_[node];
  const int leafMover = depth % 2 == 0 ? root_.toMove() : 3 - root_.toMove();
  int playoutMoves = 0;
  if (leaf.proof == Proof::kUnknown) {
    result = resultFor(1, playOut(board, random_, &playoutMoves));
  } else {
    const float forMover = leaf.proof == Proof::kWin    ? 1.0f
                           : leaf.proof == Proof::kLoss ? 0.0f
                                                        : 0.5f;
    result = leafMover == 1 ? forMover : 1.0f - forMover;
  }

  // Path element i was reached by a move of the root's player when i is odd.
  for (int i = depth - 1; i >= 0; --i) {
    Node& n = nodes_[path[i]];
    const int mover = i % 2 == 1 ? root_.toMove() : 3 - root_.toMove();
    ++n.visits;
    n.score += mover == 1 ? result : 1.0f - result;
  }
  const int work = kWorkPerTreeStep * depth + playoutMoves +
                   kWorkPerChildAdded * static_cast<int>(nodes_.size() - nodesBefore);
  if (leaf.proof == Proof::kUnknown) return work;
  for (int i = depth - 2; i >= 0; --i) {
    if (!proveFromChildren(path[i])) break;
  }
  return work;
}

bool Search::expand(std::uint32_t node, const Board& board) {
  MoveList moves;
  board.legalMoves(moves);
  if (nodes_.size() + static_cast<std::size_t>(moves.count) > nodeCapacity_) return false;
  // In random order, so that ties between unvisited moves fall any way; a move that wins the game
  // first, where selection looks before anything else.
  for (int i = moves.count - 1; i > 0; --i) {
    std::swap(moves.moves[static_cast<std::size_t>(i)],
              moves.moves[random_.below(static_cast<std::uint32_t>(i + 1))]);
  }
  for (int i = 0; i < moves.count; ++i) {
    if (winsGame(board, moves.moves[static_cast<std::size_t>(i)])) {
      std::swap(moves.moves[0], moves.moves[static_cast<std::size_t>(i)]);
      break;
    }
  }
  const auto first = static_cast<std::uint32_t>(nodes_.size());
  for (const Move move : moves) {
    Node child;
    child.move = move;
    nodes_.push_back(child);
  }
  if (winsGame(board, moves.moves[0])) nodes_[first].proof = Proof::kWin;
  nodes_[node].firstChild = first;
  nodes_[node].childCount = static_cast<std::uint8_t>(moves.count);
  return true;
}

std::uint32_t Search::select(std::uint32_t node) const {
  const Node& parent = nodes_[node];
  const double spread = settings_.exploration * rootLogOf(parent.visits);
  std::uint32_t chosen = parent.firstChild;
  double bestValue = -1;
  for (std::uint32_t i = parent.firstChild; i < parent.firstChild + parent.childCount; ++i) {
    const Node& child = nodes_[i];
    if (child.proof == Proof::kWin) return i;
    if (child.proof == Proof::kLoss) continue;
    if (child.visits == 0 && settings_.firstPlayUrgency <= 0) return i;
    double value = settings_.firstPlayUrgency;  // for a move not yet tried
    if (child.visits > 0) {
      const double mean =
          child.proof == Proof::kDraw ? 0.5 : static_cast<double>(child.score) / child.visits;
      value = mean + spread * inverseRootOf(child.visits);
    }
    if (value > bestValue) {
      bestValue = value;
      chosen = i;
    }
  }
  return chosen;
}

bool Search::proveFromChildren(std::uint32_t node) {
  Node& parent = nodes_[node];
  if (parent.proof != Proof::kUnknown) return false;
  bool draw = false;
  for (std::uint32_t i = parent.firstChild; i < parent.firstChild + parent.childCount; ++i) {
    switch (nodes_[i].proof) {
      case Proof::kWin:  // the player to move here wins: whoever moved here loses
        parent.proof = Proof::kLoss;
        return true;
      case Proof::kUnknown:
        return false;
      case Proof::kDraw:
        draw = true;
        break;
      case Proof::kLoss:
        break;
    }
  }
  parent.proof = draw ? Proof::kDraw : Proof::kWin;
  return true;
}

}  // namespace quelmora::engine
