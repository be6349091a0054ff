// quelmora-solo in-process for its tests: the program's loop (solo_game.h) on the harness's
// script, with a person who answers each screen; and what the tests compare with.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "computer_backend.h"
#include "game.h"
#include "game_harness.h"
#include "save_record.h"
#include "screen_model.h"

namespace quelmora::testing {

SaveRecord recordOf(const saved_game::Record& game);
saved_game::Record gameRecordOf(const SaveRecord& record);

int stonesOf(const SaveRecord& record);

// The cell (9 * grid + cell) of the record's cursor.
int cursorPlace(const SaveRecord& record);

// Whether two screens hold the same cells in their first `rows` rows (all by default), blanks
// compared by their text alone (the message field is cleared in the plain colour after a stone and
// holds the start's blanks before the first); the first cell that differs when not.
::testing::AssertionResult sameScreen(const termconsole::ScreenModel& a,
                                      const termconsole::ScreenModel& b, int rows = -1);

// The keys of the person's move to `place` from where the turn starts, Enter last.
void playMove(termconsole::ScriptedBackend& script, const SaveRecord& turn, int place);

// The row of the screen as text, trailing blanks dropped.
std::string rowOf(const termconsole::ScreenModel& screen, int row);

// quelmora-solo's loop on the harness's script. At each present with no key left in the script
// the person is asked for the next keys, given the screen as shown (the solo program's marks and
// lines over the game's) and the game's record: at the menu `menu` (by default 1, a new game);
// during play `person`; at the end of a game `atEnd` (by default q, which ends the program).
class SoloGame {
 public:
  using Person = std::function<void(const termconsole::ScreenModel& shown, const SaveRecord& record,
                                    bool personsTurn, termconsole::ScriptedBackend& script)>;
  using AtEnd = std::function<void(const termconsole::ScreenModel& shown, const SaveRecord& record,
                                   termconsole::ScriptedBackend& script)>;

  SoloGame(GameHarness& harness, const solo::ComputerPlay& play, Person person,
           AtEnd atEnd = nullptr, const char* menu = "1");

  bool run();
  const solo::ComputerBackend& computer() const { return computer_; }

 private:
  GameHarness& harness_;
  Game game_;
  solo::ComputerBackend computer_;
  Person person_;
  AtEnd atEnd_;
};

}  // namespace quelmora::testing
