// A reference model of play, written from the rules alone: it takes the key codes the game reads,
// one at a time, and says what each does to the record. Tests and fuzzers compare the game's screen
// and saves against it.
#pragma once

#include "save_record.h"

namespace quelmora::testing {

class Referee {
 public:
  enum class End { kNone, kWon, kDrawn, kQuit };
  // What the last key code did.
  enum class Effect { kNothing, kCursorMoved, kStone, kSave, kEnd };

  // Starts from the record of the first turn: a new game or a loaded one.
  explicit Referee(const SaveRecord& start = SaveRecord{}) : record_(start) {}

  // One key code as _getch returns it: 224 then 72, 75, 77 or 80 is an arrow key (any other second
  // code does nothing), 13 places a stone on an empty cursor cell, 's' saves, 'q' quits; 129 to
  // 254 but 224 is the lead byte of a double-byte character, and the code after it, its trail
  // byte, does nothing; every other code does nothing. No code is read after the end.
  Effect press(int code);

  const SaveRecord& record() const { return record_; }
  End end() const { return end_; }
  // The player who played the last stone: the winner, when the game is won.
  int lastMover() const { return lastMover_; }

 private:
  bool arrow(int code);
  void place();
  void handOver(int row, int column);

  SaveRecord record_;
  End end_ = End::kNone;
  bool extended_ = false;   // 224 read, its second code due
  bool trailByte_ = false;  // a lead byte read, its trail byte due
  int lastMover_ = 0;
};

}  // namespace quelmora::testing
