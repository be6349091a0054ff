// The solo program's loop on a script, and the comparisons its tests make.
#include "solo_in_process.h"

#include <cstring>

#include "console_device.h"
#include "referee_moves.h"
#include "screen_text.h"
#include "solo_game.h"

namespace quelmora::testing {

// In the game's record, X holds a row and Y a column, for both lPos and state. Each copy takes its
// size from the destination array, so the two structs must keep matching array layouts.
SaveRecord recordOf(const saved_game::Record& game) {
  SaveRecord record;
  record.cursorRow = game.lPos.X;
  record.cursorColumn = game.lPos.Y;
  record.gridRow = game.state.X;
  record.gridColumn = game.state.Y;
  record.limit = game.limit;
  record.side = game.side;
  std::memcpy(record.board, game.board, sizeof record.board);
  std::memcpy(record.blockColor, game.block_color, sizeof record.blockColor);
  std::memcpy(record.winside, game.winside, sizeof record.winside);
  std::memcpy(record.stateNum, game.stateNum, sizeof record.stateNum);
  return record;
}

// The inverse of recordOf, field for field; cursor and grid positions are narrowed to short, so
// they must fit one.
saved_game::Record gameRecordOf(const SaveRecord& record) {
  saved_game::Record game;
  game.lPos = {static_cast<short>(record.cursorRow), static_cast<short>(record.cursorColumn)};
  game.state = {static_cast<short>(record.gridRow), static_cast<short>(record.gridColumn)};
  game.limit = record.limit;
  game.side = record.side;
  std::memcpy(game.board, record.board, sizeof game.board);
  std::memcpy(game.block_color, record.blockColor, sizeof game.block_color);
  std::memcpy(game.winside, record.winside, sizeof game.winside);
  std::memcpy(game.stateNum, record.stateNum, sizeof game.stateNum);
  return game;
}

// Adds up the counts in stateNum without scanning the board, so a record whose counts disagree
// with its board gives the counts' total.
int stonesOf(const SaveRecord& record) {
  int stones = 0;
  for (const auto& row : record.stateNum) {
    for (int count : row) stones += count;
  }
  return stones;
}

int cursorPlace(const SaveRecord& record) {
  return CellPlace{record.gridRow, record.gridColumn, record.cursorRow, record.cursorColumn}
      .index();
}

::testing::AssertionResult sameScreen(const termconsole::ScreenModel& a,
                                      const termconsole::ScreenModel& b, int rows) {
  // Sizes must match first, because the loops below read both screens at the same coordinates.
  if (a.columns() != b.columns() || a.rows() != b.rows()) {
    return ::testing::AssertionFailure() << "another size";
  }
  // A negative `rows` compares the whole screen; 27 compares rows 0 to 26 and so leaves out the
  // side line. It must not exceed the screen's height.
  for (int y = 0; y < (rows < 0 ? a.rows() : rows); ++y) {
    for (int x = 0; x < a.columns(); ++x) {
      const termconsole::Cell& is = a.cell(x, y);
      const termconsole::Cell& was = b.cell(x, y);
      // Two spaces of the same kind match even when their attributes differ.
      const bool blanks = is.code == ' ' && was.code == ' ' && is.kind == was.kind;
      if (is != was && !blanks) {
        return ::testing::AssertionFailure()
               << "(" << x << ", " << y << "): " << is.code << " in " << is.attribute << ", not "
               << was.code << " in " << was.attribute << "\n"
               << termconsole::screenText(a);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// `place` must be among the moves of `turn`, or at() throws.
void playMove(termconsole::ScriptedBackend& script, const SaveRecord& turn, int place) {
  const std::vector<int> codes = movesByKeys(turn).at(place);
  // Each arrow is two codes, so the list's length must be even: four codes queue two key presses,
  // then Enter.
  for (std::size_t i = 0; i < codes.size(); i += 2) {
    script.then(termconsole::KeyCodes{{codes[i], codes[i + 1]}, 2});
  }
  script.then(termconsole::keys::kEnter);
}

// On a blank row the search gives npos, and adding 1 wraps it to 0, so the result is empty.
std::string rowOf(const termconsole::ScreenModel& screen, int row) {
  const std::string text = termconsole::rowText(screen, row);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

SoloGame::SoloGame(GameHarness& harness, const solo::ComputerPlay& play, Person person, AtEnd atEnd,
                   const char* menu)
    : harness_(harness),
      computer_(harness.keys(), game_, play),
      person_(std::move(person)),
      atEnd_(std::move(atEnd)) {
  // The callback keeps `this` and the menu pointer, not a copy of the text, so both must stay
  // valid while the harness can call it.
  harness.keys().onPresent([this, menu](const termconsole::ScreenModel& shown) {
    // Answers only once the queued keys are used up; otherwise a present in the middle of a move
    // would queue that move again.
    if (harness_.keys().keysLeft() != 0) return;
    const SaveRecord record = recordOf(game_.record());
    switch (game_.stage()) {
      case Game::Stage::kMenu:
        harness_.keys().then(menu);
        return;
      case Game::Stage::kOver:
        // A handler has to queue the next key itself; without one, q ends the game.
        if (atEnd_) {
          atEnd_(shown, record, harness_.keys());
        } else {
          harness_.keys().then("q");
        }
        return;
      case Game::Stage::kTurn:
        // Whose turn it is as the computer sees it, having looked at the game before this
        // present: a new game may have swapped the sides.
        person_(shown, record, solo::inPersonsTurn(computer_.state()), harness_.keys());
        return;
    }
  });
  // Makes computer_, built over the harness's keys, the console's backend, so the game's console
  // calls reach it first.
  termconsole::Console::instance().useBackend(&computer_);
}

bool SoloGame::run() {
  return harness_.run([this] { return solo::playAgainstComputer(game_, computer_); });
}

}  // namespace quelmora::testing
