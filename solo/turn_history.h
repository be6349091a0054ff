// The person's turns as each began, for taking moves back: the position then, with the cursor where
// the turn put it, and how the computer's last stone was marked then.
#pragma once

#include <optional>
#include <vector>

#include "saved_game.h"

namespace quelmora::solo {

// The computer's last stone as the side line marks it, until the person's next stone.
struct StoneMark {
  int place = -1;        // 9 * grid + cell; -1 for none
  bool unknown = false;  // a loaded game that does not tell it: the side line says so
  int stones = 0;        // the stones on the board while the mark holds
};

struct PersonsTurn {
  saved_game::Record record;
  StoneMark mark;
};

class TurnHistory {
 public:
  // Notes the turn that begins now.
  void note(const PersonsTurn& turn) { turns_.push_back(turn); }
  // The turn now under way or last begun, if any.
  std::optional<PersonsTurn> last() const;
  // Back to the turn before the last one noted, which is forgotten; nothing when there is none.
  std::optional<PersonsTurn> back();
  // Whether back() has a turn to go to.
  bool canGoBack() const { return turns_.size() >= 2; }
  bool empty() const { return turns_.empty(); }
  // For a new game.
  void clear() { turns_.clear(); }

 private:
  std::vector<PersonsTurn> turns_;
};

}  // namespace quelmora::solo
