// Many whole games played by random keys. Before every key the screen is checked against rules that
// hold in any game (stones are never lost, finished grids never change, one cursor in an open
// grid, won grids show one line of the winner's stones, each stone sends the next player where it
// should), every save is checked against the screen, and every game must end in a win or a draw.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "board_rules.h"
#include "play_helpers.h"

namespace quelmora::testing {
namespace {

using namespace termconsole::keys;

constexpr int kGames = 200;
// Far more keys than any game needs; a game still going after this many never ends.
constexpr std::size_t kKeyLimit = 20000;

enum class Phase { Menu, Turn, Won, Drawn };

// Plays one game by random keys, handing each key out as the game asks for it, and checks the
// screen before each one. The first broken rule stops the game.
class RandomGame {
 public:
  RandomGame(GameHarness& game, unsigned seed) : game_(game), random_(seed) {
    game.keys().onPresent([this](const termconsole::ScreenModel& screen) { onKey(screen); });
  }

  const std::string& violation() const { return violation_; }
  bool ended() const { return ended_; }
  std::size_t keys() const { return keys_; }

 private:
  enum class Key { Menu, Arrow, Enter, Save, Other, End };

  void onKey(const termconsole::ScreenModel& screen) {
    if (!violation_.empty() || ended_) return;  // stopped, or the program's last present
    if (keys_ > 0) {
      std::ostringstream problem;
      check(screen, problem);
      if (!problem.str().empty()) {
        violation_ = "before key " + std::to_string(keys_) + ": " + problem.str() + "\n" +
                     termconsole::screenText(screen);
        return;
      }
    }
    if (keys_ == kKeyLimit) return;  // the script runs out and the test sees the game unended
    handOutKey(screen);
  }

  static Phase phaseOf(const termconsole::ScreenModel& screen) {
    if (readStatusLine(screen)) return Phase::Turn;
    if (termconsole::cellsText(screen, 0, 23, 10) == "Game Over!") return Phase::Won;
    if (termconsole::cellsText(screen, 0, 23, 16) == "游戏结束！平局！") return Phase::Drawn;
    return Phase::Menu;
  }

  void handOutKey(const termconsole::ScreenModel& screen) {
    ++keys_;
    const Phase phase = phaseOf(screen);
    if (phase == Phase::Menu) {
      give(Key::Menu, character('1'));
    } else if (phase != Phase::Turn) {
      give(Key::End, character('z'));
      ended_ = true;
    } else {
      const unsigned roll = random_() % 100;
      static const termconsole::KeyCodes arrows[] = {kUp, kDown, kLeft, kRight};
      static const termconsole::KeyCodes others[] = {character('x'), character('S'), character('Q'),
                                                     character('1'), kEscape,        {{224, 71}, 2},
                                                     {{0, 59}, 2}};
      if (roll < 50) {
        give(Key::Arrow, arrows[random_() % 4]);
      } else if (roll < 90) {
        give(Key::Enter, kEnter);
      } else if (roll < 91) {
        give(Key::Save, character('s'));
      } else {
        give(Key::Other, others[random_() % (sizeof others / sizeof others[0])]);
      }
    }
  }

  void give(Key kind, termconsole::KeyCodes codes) {
    lastKey_ = kind;
    game_.keys().then(codes);
  }

  // The rules, against the screen before this key and what was seen before the last one.
  void check(const termconsole::ScreenModel& screen, std::ostringstream& problem) {
    const Phase phase = phaseOf(screen);
    if (phase == Phase::Menu) {
      problem << "no board after the menu";
      return;
    }
    const BoardView board = readBoard(screen);
    const GridOutcomes outcomes = gridOutcomes(board);
    checkCells(board, outcomes, problem);
    if (!problem.str().empty()) return;

    const std::optional<StatusLine> status = readStatusLine(screen);
    const std::optional<CellPlace> stone = newStone(board);
    if (phase == Phase::Turn) {
      checkTurn(screen, board, outcomes, *status, stone, problem);
    } else {
      checkEnd(screen, board, outcomes, phase, stone, problem);
    }
    previous_ = board;
    previousStatus_ = status;
  }

  // Stones never change or vanish; finished grids never change at all; won grids show one line.
  void checkCells(const BoardView& board, const GridOutcomes& outcomes,
                  std::ostringstream& problem) {
    for (int R = 0; R < 3; ++R) {
      for (int C = 0; C < 3; ++C) {
        if (board.stonesIn(R, C) > 9) problem << "more than 9 stones in grid " << R << C;
        if (outcomes.grid[R][C] < 0) problem << "colours of grid " << R << C << " fit no line";
        for (int r = 0; r < 3; ++r) {
          for (int c = 0; c < 3; ++c) {
            const CellView& cell = board.cells[R][C][r][c];
            if (cell.stone < 0) problem << "no cell glyph at " << CellPlace{R, C, r, c};
            if (!previous_) continue;
            const CellView& before = previous_->cells[R][C][r][c];
            if (before.stone > 0 && cell.stone != before.stone) {
              problem << "stone changed at " << CellPlace{R, C, r, c};
            }
            if (finished_[R][C] && cell != before) {
              problem << "finished grid changed at " << CellPlace{R, C, r, c};
            }
          }
        }
        if (previous_ && finished_[R][C] && outcomes.grid[R][C] != finishedAs_[R][C]) {
          problem << "grid " << R << C << " changed its outcome";
        }
        if (!finished_[R][C] && outcomes.grid[R][C] > 0) {
          finished_[R][C] = true;
          finishedAs_[R][C] = outcomes.grid[R][C];
        }
      }
    }
  }

  // The one cell that gained a stone since the last key, if any; more than one is reported by the
  // callers through the stone counts.
  std::optional<CellPlace> newStone(const BoardView& board) const {
    if (!previous_) return std::nullopt;
    std::optional<CellPlace> found;
    int added = 0;
    for (int R = 0; R < 3; ++R) {
      for (int C = 0; C < 3; ++C) {
        for (int r = 0; r < 3; ++r) {
          for (int c = 0; c < 3; ++c) {
            if (previous_->cells[R][C][r][c].stone == 0 && board.cells[R][C][r][c].stone > 0) {
              found = CellPlace{R, C, r, c};
              ++added;
            }
          }
        }
      }
    }
    return added == 1 ? found : std::nullopt;
  }

  int totalStones(const BoardView& board) const {
    int stones = 0;
    for (int R = 0; R < 3; ++R) {
      for (int C = 0; C < 3; ++C) stones += board.stonesIn(R, C);
    }
    return stones;
  }

  // A stone is played only by Enter, on the cursor cell, in the mover's glyph.
  void checkStone(const BoardView& board, const std::optional<CellPlace>& stone,
                  std::ostringstream& problem) {
    const int added = previous_ ? totalStones(board) - totalStones(*previous_) : 0;
    if (added == 0) return;
    if (added != 1 || !stone) {
      problem << added << " stones added by one key";
      return;
    }
    if (lastKey_ != Key::Enter) problem << "a stone without Enter";
    if (previousCursor_ != *stone) problem << "stone at " << *stone << ", not on the cursor";
    if (board.at(*stone).stone != previousStatus_->player) problem << "stone of the wrong player";
  }

  void checkTurn(const termconsole::ScreenModel& screen, const BoardView& board,
                 const GridOutcomes& outcomes, const StatusLine& status,
                 const std::optional<CellPlace>& stone, std::ostringstream& problem) {
    const auto highlighted = board.highlighted();
    if (highlighted.size() != 1) {
      problem << highlighted.size() << " highlighted cells";
      return;
    }
    const CellPlace cursor = highlighted[0];
    const std::uint16_t cursorColour = status.player == 1 ? kPlayer1Cursor : kPlayer2Cursor;
    if (board.at(cursor).attribute != cursorColour) problem << "cursor in the wrong colour";
    if (outcomes.grid[cursor.gridRow][cursor.gridColumn] != 0) {
      problem << "cursor in a finished grid at " << cursor;
    }
    checkStone(board, stone, problem);

    if (previousStatus_ && stone) {
      // The hand-over: the other player, sent to the grid the stone's cell names, or free choice
      // from the centre of the first open grid when that grid is finished.
      if (status.player != 3 - previousStatus_->player) problem << "the same player again";
      if (termconsole::cellsText(screen, 32, 25, 8) != "        ") {
        problem << "message field not cleared";
      }
      CellPlace expected{stone->row, stone->column, 1, 1};
      const bool targetOpen = outcomes.grid[stone->row][stone->column] == 0;
      if (!targetOpen) {
        for (int i = 8; i >= 0; --i) {
          if (outcomes.grid[i / 3][i % 3] == 0) expected = {i / 3, i % 3, 1, 1};
        }
      }
      if (status.bound != targetOpen) problem << "bound or free wrongly after a stone";
      if (cursor != expected) problem << "next turn starts at " << cursor << ", not " << expected;
    } else if (previousStatus_) {
      if (status.player != previousStatus_->player) problem << "player changed without a stone";
      if (status.bound != previousStatus_->bound) problem << "binding changed without a stone";
      if (status.bound && (cursor.gridRow != previousCursor_.gridRow ||
                           cursor.gridColumn != previousCursor_.gridColumn)) {
        problem << "bound cursor left its grid";
      }
    }
    if (lastKey_ == Key::Save) checkSave(screen, board, outcomes, status, cursor, problem);
    previousCursor_ = cursor;
  }

  // The save file holds exactly what the screen shows.
  void checkSave(const termconsole::ScreenModel& screen, const BoardView& board,
                 const GridOutcomes& outcomes, const StatusLine& status, const CellPlace& cursor,
                 std::ostringstream& problem) {
    if (termconsole::cellsText(screen, 32, 25, 8) != "已保存！") problem << "no saved message";
    const auto record = parseSaveText(game_.readFile(kSaveFile));
    if (!record) {
      problem << "save file unreadable";
      return;
    }
    if (record->side != status.player || record->limit != (status.bound ? 1 : 0) ||
        record->gridRow != cursor.gridRow || record->gridColumn != cursor.gridColumn ||
        record->cursorRow != cursor.row || record->cursorColumn != cursor.column) {
      problem << "saved turn or cursor differs from the screen";
    }
    for (int R = 0; R < 3; ++R) {
      for (int C = 0; C < 3; ++C) {
        if (record->stateNum[R][C] != board.stonesIn(R, C)) problem << "saved count " << R << C;
        if (record->winside[R][C] != outcomes.grid[R][C]) problem << "saved outcome " << R << C;
        for (int r = 0; r < 3; ++r) {
          for (int c = 0; c < 3; ++c) {
            const CellView& cell = board.cells[R][C][r][c];
            const int mark = cell.attribute == kGreenAttribute ? 1
                             : cell.attribute == kRedAttribute ? 2
                                                               : 0;
            if (record->board[R][C][r][c] != cell.stone || record->blockColor[R][C][r][c] != mark) {
              problem << "saved cell differs at " << CellPlace{R, C, r, c};
            }
          }
        }
      }
    }
  }

  // A win follows the stone that completes the mover's third grid in a line; a draw follows the
  // stone that leaves no open grid, without such a line.
  void checkEnd(const termconsole::ScreenModel& screen, const BoardView& board,
                const GridOutcomes& outcomes, Phase phase, const std::optional<CellPlace>& stone,
                std::ostringstream& problem) {
    if (!previousStatus_ || !stone) {
      problem << "game ended without a stone";
      return;
    }
    checkStone(board, stone, problem);
    if (!board.highlighted().empty()) problem << "cursor left on the board";
    const int mover = previousStatus_->player;
    if (phase == Phase::Won) {
      const std::string text =
          std::string("Game Over!      Player ") + static_cast<char>('0' + mover) + " win!";
      if (termconsole::cellsText(screen, 0, 23, 29) != text) problem << "wrong win text";
      if (!wonLineOnBigBoard(outcomes, mover)) problem << "win without a line of grids";
      if (outcomes.grid[stone->gridRow][stone->gridColumn] != mover) {
        problem << "win by a stone that won no grid";
      }
    } else {
      for (int i = 0; i < 9; ++i) {
        if (outcomes.grid[i / 3][i % 3] == 0) problem << "draw with grid " << i << " open";
      }
      if (wonLineOnBigBoard(outcomes, 1) || wonLineOnBigBoard(outcomes, 2)) {
        problem << "draw with a line of grids";
      }
    }
  }

  GameHarness& game_;
  std::mt19937 random_;
  std::size_t keys_ = 0;
  Key lastKey_ = Key::Menu;
  bool ended_ = false;
  std::string violation_;
  std::optional<BoardView> previous_;
  std::optional<StatusLine> previousStatus_;
  CellPlace previousCursor_{1, 1, 1, 1};
  bool finished_[3][3] = {};
  int finishedAs_[3][3] = {};
};

// Where the games run: memory-backed when the system has such a place, since every save is
// flushed to disk and these games save often.
std::filesystem::path gamesDirectory() {
  std::error_code error;
  const std::filesystem::path memory = "/dev/shm";
  if (std::filesystem::is_directory(memory, error) && access(memory.c_str(), W_OK) == 0) {
    return memory;
  }
  return std::filesystem::temp_directory_path();
}

TEST(RandomGames, KeepTheRulesAndEndInAWinOrADraw) {
  const std::filesystem::path directory = gamesDirectory();
  int wins = 0;
  int draws = 0;
  for (unsigned seed = 1; seed <= kGames; ++seed) {
    GameHarness game(directory);
    RandomGame player(game, seed);
    const bool returned = game.run();
    ASSERT_EQ(player.violation(), "") << "seed " << seed;
    ASSERT_TRUE(returned && player.ended())
        << "seed " << seed << ": no end after " << player.keys() << " keys\n"
        << game.screenText();
    ASSERT_EQ(game.exitCode(), 0) << "seed " << seed;
    ASSERT_EQ(game.keys().keysLeft(), 0u) << "seed " << seed;
    (game.textAt(0, 23, 10) == "Game Over!" ? wins : draws) += 1;
  }
  // Random play reaches both ends of a game.
  EXPECT_GT(wins, 0);
  EXPECT_GT(draws, 0);
}

}  // namespace
}  // namespace quelmora::testing
