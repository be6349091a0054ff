// The games of one run of quelmora-solo: how each ended, counted until the program ends.
#pragma once

namespace quelmora::solo {

// Who won a game, by the sides the score names: the person and the computer, or ○ and × when
// the computer plays itself.
enum class Ending { kFirstWon, kSecondWon, kDrawn };

struct SessionScore {
  int first = 0;   // the person's wins, or ○'s
  int second = 0;  // the computer's, or ×'s
  int draws = 0;

  bool any() const { return first + second + draws > 0; }
  void count(Ending ending) { ++countOf(ending); }
  // A game taken back from its end is not over after all.
  void withdraw(Ending ending) { --countOf(ending); }

  bool operator==(const SessionScore& other) const {
    return first == other.first && second == other.second && draws == other.draws;
  }

 private:
  int& countOf(Ending ending) {
    return ending == Ending::kFirstWon ? first : ending == Ending::kSecondWon ? second : draws;
  }
};

}  // namespace quelmora::solo
