// Small helpers shared by the whole-game tests: save-file fixtures (loading one, and the position
// that one stone ends in a draw), what the menu and a new game show, and a recorder that keeps the
// screen (and the save file) as each key is about to be read.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_reader.h"
#include "game_harness.h"
#include "game_rules.h"
#include "save_record.h"
#include "screen_model.h"
#include "screen_text.h"
#include "scripted_backend.h"

namespace quelmora::testing {

constexpr char kSaveFile[] = "gameData.txt";

// Writes `record` as the save file and presses 0 at the start menu to load it. The game refuses a
// record that no game reaches, so such a fixture fails here, saying why.
inline void loadFixture(GameHarness& game, const SaveRecord& record) {
  const std::string fault = unreachable(record);
  if (!fault.empty())
    ADD_FAILURE() << "the fixture is no position a game reaches: " << fault << record;
  game.writeFile(kSaveFile, saveText(record));
  game.keys().then("0");
}

// A position where player 1's stone at the cursor fills the last open grid without a line, with
// every other grid finished: the stone ends the game in a draw.
inline SaveRecord drawingPosition() {
  return SaveRecord{}
      .grids("121 122 21.")
      .stones(2, 2, "oxo xo. xox")
      .turn(1, true)
      .cursor(2, 2, 1, 2)
      .balanced();
}

// What the game showed, and what the save file held, each time it was about to read a key:
// frame i is the state just before key i of the script is read. The screen model is large, so
// keep recordings short.
class KeyRecorder {
 public:
  struct Frame {
    termconsole::ScreenModel screen;
    std::string saveFile;  // empty when there is none
  };

  explicit KeyRecorder(GameHarness& game) : game_(game) {
    game.keys().onPresent([this](const termconsole::ScreenModel& screen) {
      frames_.push_back({screen, game_.exists(kSaveFile) ? game_.readFile(kSaveFile) : ""});
    });
  }

  const Frame& beforeKey(std::size_t index) const { return frames_.at(index); }
  std::size_t size() const { return frames_.size(); }

 private:
  GameHarness& game_;
  std::vector<Frame> frames_;
};

// Row 0 of the start menu.
inline constexpr char kMenuRow[] = "[0] 读取存档    [1]新游戏";

// The screen holds the menu on row 0 and nothing else.
inline ::testing::AssertionResult showsOnlyTheMenu(const termconsole::ScreenModel& screen) {
  const std::string expected = kMenuRow + std::string("\n") + std::string(29, '\n');
  const std::string shown = termconsole::screenText(screen);
  if (shown == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "screen:\n" << shown;
}

// What a new game shows: empty cells, player 1 with free choice, the cursor in the centre.
inline void expectNewGame(const termconsole::ScreenModel& screen) {
  const BoardView board = readBoard(screen);
  for (int R = 0; R < 3; ++R) {
    for (int C = 0; C < 3; ++C) EXPECT_EQ(board.stonesIn(R, C), 0);
  }
  EXPECT_EQ(board.highlighted(), (std::vector<CellPlace>{{1, 1, 1, 1}}));
  const auto status = readStatusLine(screen);
  ASSERT_TRUE(status) << termconsole::screenText(screen);
  EXPECT_EQ(status->player, 1);
  EXPECT_FALSE(status->bound);
}

// Whether two screens show the same cells (characters and attributes) everywhere.
inline bool sameCells(const termconsole::ScreenModel& a, const termconsole::ScreenModel& b) {
  if (a.columns() != b.columns() || a.rows() != b.rows()) return false;
  for (int y = 0; y < a.rows(); ++y) {
    for (int x = 0; x < a.columns(); ++x) {
      if (a.cell(x, y) != b.cell(x, y)) return false;
    }
  }
  return true;
}

}  // namespace quelmora::testing
