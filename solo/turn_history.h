// The person's turns as each began, for taking moves back: the position then, with the cursor where
// the turn put it, and which stone of the computer's was marked then.
#pragma once

#include <optional>
#include <vector>

#include "saved_game.h"

namespace quelmora::solo {

struct PersonsTurn {
  saved_game::Record record;
  int markedStone;  // the computer's last stone then, by cell index; -1 for none
};

class TurnHistory {
 public:
  // Notes the turn that begins now.
  void note(const PersonsTurn& turn) { turns_.push_back(turn); }
  // The turn now under way or last begun, if any.
  std::optional<PersonsTurn> last() const;
  // Back to the turn before the last one noted, which is forgotten; nothing when there is none.
  std::optional<PersonsTurn> back();

 private:
  std::vector<PersonsTurn> turns_;
};

}  // namespace quelmora::solo
