// The moves a player can make, found by the referee alone: every cell the arrow keys take the
// cursor to from where the turn starts, with the keys that lead there, that Enter can take. And a
// follower that checks, stone by stone, that a game seen on screen makes only such moves.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "board_reader.h"
#include "referee.h"
#include "save_record.h"

namespace quelmora::testing {

// For each cell a stone can go on, by its index in the record's board (9 (3 grid row + grid
// column) + 3 row + column), the key codes that steer the cursor there from the turn's start.
std::map<int, std::vector<int>> movesByKeys(const SaveRecord& turnStart);

// Follows a game by the stones the screen shows: each stone new since the last look must be one
// the player to move could place, and in turn. Stones that came between two looks are taken in
// every order that makes them such moves: orders that leave different games (another grid to
// play in, say) are all followed until the stones that come next rule them out.
class StoneFollower {
 public:
  explicit StoneFollower(const SaveRecord& start = SaveRecord{}) : games_{Referee(start)} {}

  // Takes the stones of `board`; "" when they follow from the last ones by moves a player could
  // make, else what is wrong.
  std::string follow(const BoardView& board);

  // The game followed: the first of those the stones so far allow, which all hold the same stones.
  const Referee& referee() const { return games_.front(); }
  int stonesPlaced() const { return stonesPlaced_; }

 private:
  std::vector<Referee> games_;
  int stonesPlaced_ = 0;
};

}  // namespace quelmora::testing
