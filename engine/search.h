// Monte Carlo tree search with UCT, and a solver: positions whose outcome is certain (a move that
// wins, every move losing or drawing) are marked as proven and searched no further, and a proven
// win is always played. The search is budgeted by iterations (one playout each) or by the moves
// they make, never by the clock, so that the same seed and the same positions give the same moves
// on any machine; it can run in slices, so that a caller can look at other things between them.
#pragma once

#include <cstdint>
#include <vector>

#include "board.h"
#include "playout.h"
#include "random.h"

namespace quelmora::engine {

struct SearchSettings {
  int iterations = 10000;  // playouts per move, at most
  // The work per move, when not 0, counted in the time a playout's move takes, a step in the tree
  // and a child added weighted by Search's kWorkPer constants (a fit to the processor time of
  // expert's searches over whole games). Iterations cost less as the board fills and the tree
  // deepens, so a budget of work keeps the time per move about even where one of iterations gives
  // the opening the longest.
  std::int64_t work = 0;
  double exploration = 0.5;     // UCT's constant, for results between 0 and 1
  double randomMoveChance = 0;  // how often a legal move is played at random, unsearched
  int expansionVisits = 1;      // the visits a leaf takes before its children are added
  // The value selection gives a move not yet tried; 0 tries every move once before any twice.
  double firstPlayUrgency = 0;
};

class Search {
 public:
  Search(const SearchSettings& settings, std::uint64_t seed);

  // Begins the search for a move in `board`, whose game must not be over. When `board` follows
  // from the last position searched by one or two moves, what was learnt about it is kept.
  void start(const Board& board);
  // Runs at most `iterations` more; true when the search is done: its budget spent, the outcome
  // proven, or no choice to make.
  bool run(int iterations);
  bool done() const { return done_; }
  // The move to play: a proven win, else the most searched of the moves not proven to lose.
  Move best() const;

  // start, run to the end, best.
  Move choose(const Board& board);

  // An iteration's work, in playout moves: what a step in the tree (down by selection, back up
  // with the result) and a child added cost against one.
  static constexpr int kWorkPerTreeStep = 2;
  static constexpr int kWorkPerChildAdded = 6;
  // The most work one iteration can count (the longest path, the longest playout, a child for
  // every cell), so that a search ends at most this far past its budget.
  static constexpr std::int64_t kMostWorkOfAnIteration =
      kWorkPerTreeStep * (kCells + 2) + kCells + kWorkPerChildAdded * kCells;

  int iterationsDone() const { return iterationsDone_; }
  std::int64_t workDone() const { return workDone_; }
  std::size_t nodesUsed() const { return nodes_.size(); }

 private:
  enum class Proof : std::int8_t { kUnknown, kWin, kLoss, kDraw };  // for the node's mover

  struct Node {
    std::uint32_t firstChild = 0;  // 0 while the node has no children
    std::uint32_t visits = 0;
    float score = 0;  // the results for the player whose move leads here: 1 a win, 0.5 a draw
    Move move = 0;
    std::uint8_t childCount = 0;
    Proof proof = Proof::kUnknown;
  };

  // The node of the last search's tree for `board`, one or two moves below its root; 0 if none.
  std::uint32_t nodeFor(const Board& board) const;
  // Makes the subtree under `node` the whole tree.
  void keepSubtree(std::uint32_t node);
  // One iteration; returns its work.
  int iterate();
  bool expand(std::uint32_t node, const Board& board);
  std::uint32_t select(std::uint32_t node) const;
  // Marks what the children of `node` prove about it; whether it is proven now.
  bool proveFromChildren(std::uint32_t node);

  SearchSettings settings_;
  Random random_;
  Board root_;
  std::vector<Node> nodes_;
  std::vector<Node> spare_;  // where keepSubtree copies the tree it keeps
  std::size_t nodeCapacity_;
  int iterationsDone_ = 0;
  std::int64_t workDone_ = 0;
  bool done_ = true;
  Move chosen_ = 0;  // when no search is needed: the only move, or one chosen at random
  bool searched_ = false;
};

}  // namespace quelmora::engine
