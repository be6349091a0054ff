// The person's turns, kept in order.
#include "turn_history.h"

namespace quelmora::solo {

std::optional<PersonsTurn> TurnHistory::last() const {
  if (turns_.empty()) return std::nullopt;
  return turns_.back();
}

std::optional<PersonsTurn> TurnHistory::back() {
  if (turns_.size() < 2) return std::nullopt;
  turns_.pop_back();
  return turns_.back();
}

}  // namespace quelmora::solo
