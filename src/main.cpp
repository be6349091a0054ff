// Quelmora: nine-board tic-tac-toe for two players at one keyboard.
//
// The big board is 3 x 3 small grids of 3 x 3 cells. The cell a player takes names the small grid
// in which the other player must play next; when that grid is finished (won or full) the next
// player chooses freely. Three small grids won in a line win the game.
//
// Board positions are COORDs with X the row and Y the column (0 to 2). Screen positions are COORDs
// with X the column and Y the row. Small grid (R, C) has its top-left corner at column 16 C, row
// 8 R and is 14 columns by 7 rows; the glyph of its cell (r, c) takes columns 16 C + 4 c + 2 and
// + 3 of row 8 R + 2 r + 1. Below the board: the status line on row 23, the key line (columns 0
// to 22) and the message field (columns 32 to 39) on row 25. All of this holds because every
// glyph drawn is two GBK bytes and two columns wide.
//
// Texts are GBK (code page 936) bytes, written as escapes with the characters in a comment.

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "board_rules.h"
#include "color.h"
#include "console.h"
#include "durable_file.h"
#include "regular_file.h"
#include "saved_game.h"

namespace {

// "[0] 读取存档\t[1]新游戏": 0 loads the saved game, 1 starts a new one (22 bytes).
constexpr char kMenuText[] = "[0] \xB6\xC1\xC8\xA1\xB4\xE6\xB5\xB5\t[1]\xD0\xC2\xD3\xCE\xCF\xB7";
// "找不到存档。": the saved game was not found.
constexpr char kNoSaveText[] = "\xD5\xD2\xB2\xBB\xB5\xBD\xB4\xE6\xB5\xB5\xA1\xA3";
// "存档已损坏。": the saved game is damaged.
constexpr char kDamagedSaveText[] = "\xB4\xE6\xB5\xB5\xD2\xD1\xCB\xF0\xBB\xB5\xA1\xA3";
// "[s] 保存\t[q]退出": s saves, q quits (16 bytes; the tab reaches column 16).
constexpr char kKeyLine[] = "[s] \xB1\xA3\xB4\xE6\t[q]\xCD\xCB\xB3\xF6";
// "你只能在当前区块下子": you may only place in the current block (20 bytes).
constexpr char kBoundText[] =
    "\xC4\xE3\xD6\xBB\xC4\xDC\xD4\xDA\xB5\xB1\xC7\xB0\xC7\xF8\xBF\xE9\xCF\xC2\xD7\xD3";
// "你可以在任意区块下子": you may place in any block (20 bytes).
constexpr char kFreeText[] =
    "\xC4\xE3\xBF\xC9\xD2\xD4\xD4\xDA\xC8\xCE\xD2\xE2\xC7\xF8\xBF\xE9\xCF\xC2\xD7\xD3";
// "已保存！": saved. "保存失败": the save failed. Both 8 bytes, the width of the message field.
constexpr char kSavedText[] = "\xD2\xD1\xB1\xA3\xB4\xE6\xA3\xA1";
constexpr char kSaveFailedText[] = "\xB1\xA3\xB4\xE6\xCA\xA7\xB0\xDC";
constexpr char kClearMessage[] = "        ";
// "游戏结束！平局！" and 32 blanks (48 bytes): the game is over, a draw.
constexpr char kDrawText[] =
    "\xD3\xCE\xCF\xB7\xBD\xE1\xCA\xF8\xA3\xA1\xC6\xBD\xBE\xD6\xA3\xA1"
    "                                ";
// 36 blanks and a carriage return: clears the status line before the win text.
constexpr char kClearStatus[] = "                                    \r";

// Frame glyphs: "┌" "┬" "┐", "├" "┼" "┤", "─", "│" and the whole bottom line "└─┴─┴─┘".
constexpr char kTopLeft[] = "\xA9\xB0";
constexpr char kTopJoint[] = "\xA9\xD0";
constexpr char kTopRight[] = "\xA9\xB4";
constexpr char kInnerLeft[] = "\xA9\xC0";
constexpr char kInnerJoint[] = "\xA9\xE0";
constexpr char kInnerRight[] = "\xA9\xC8";
constexpr char kHorizontal[] = "\xA9\xA4";
constexpr char kVertical[] = "\xA9\xA6";
constexpr char kBottomLine[] = "\xA9\xB8\xA9\xA4\xA9\xD8\xA9\xA4\xA9\xD8\xA9\xA4\xA9\xBC";

constexpr char kSaveFileName[] = "gameData.txt";
// No save file is longer: the game writes 379 bytes, and a hand-laid file far more than that is
// still accepted. A longer file is refused as damaged without being read.
constexpr std::size_t kLargestSaveFile = 64 * 1024;
// Save files end their lines with CR LF wherever they are written, so they are the same bytes on
// every platform.
constexpr char kLineEnd[] = "\r\n";

// Key codes as _getch returns them.
constexpr int kKeyEnter = 13;
constexpr int kKeySave = 's';
constexpr int kKeyQuit = 'q';
constexpr int kKeyExtended = 224;  // first code of an arrow key; the direction follows
constexpr int kKeyUp = 72;
constexpr int kKeyLeft = 75;
constexpr int kKeyRight = 77;
constexpr int kKeyDown = 80;
// A typed double-byte character of code page 936 comes as its lead byte and then its trail byte,
// which may equal q or s. 224 is a lead byte too, but first of all the arrow keys' first code: a
// character led by it reads as an extended key.
constexpr int kFirstLeadByte = 0x81;
constexpr int kLastLeadByte = 0xFE;

// Outcomes of getInput.
constexpr int kPlace = 0;
constexpr int kSave = 1;
constexpr int kQuit = 2;

// The colour of a cell's glyph: the winner's on a winning line, plain anywhere else.
Color markColour(short mark) {
  if (mark == 1) return GREEN;
  if (mark == 2) return RED;
  return WHITE;
}

// Reads one decimal number into `into` when it lies in [low, high].
template <typename T>
bool readNumber(std::istream& in, long low, long high, T& into) {
  long value = 0;
  if (!(in >> value) || value < low || value > high) return false;
  into = static_cast<T>(value);
  return true;
}

// Reads `count` numbers in [low, high] into consecutive ints.
bool readNumbers(std::istream& in, long low, long high, int* into, int count) {
  for (int i = 0; i < count; ++i) {
    if (!readNumber(in, low, high, into[i])) return false;
  }
  return true;
}

// The save file being written: a fixed buffer, large enough for 186 numbers of any int value.
class SaveText {
 public:
  void number(int value) {
    int written = std::snprintf(bytes_ + size_, sizeof bytes_ - size_, "%d", value);
    if (written > 0) size_ += static_cast<std::size_t>(written);
  }
  void text(const char* text) {
    while (*text != '\0' && size_ < sizeof bytes_) bytes_[size_++] = *text++;
  }
  // `count` numbers, each followed by a blank.
  void numbers(const int* values, int count) {
    for (int i = 0; i < count; ++i) {
      number(values[i]);
      text(" ");
    }
  }
  const char* data() const { return bytes_; }
  std::size_t size() const { return size_; }

 private:
  char bytes_[4096];
  std::size_t size_ = 0;
};

}  // namespace

#ifdef QUELMORA_TEST_ACCESS
// The tests' copy of the game only (never the game itself): draws a record as a loaded game's board
// shows it, whether play reaches it or not. Defined at the end of this file.
void quelmora_drawBoard(const saved_game::Record& record);
#endif

class Game {
  COORD lPos = {0, 0};      // the cursor's cell in small grid `state` (board position)
  COORD state = {0, 0};     // the current small grid (board position); -1, -1 while none is open
  int winside[3][3] = {};   // 0 open, 1 or 2 won by that player, 3 full without a line
  int stateNum[3][3] = {};  // stones in each small grid
  int block_color[3][3][3][3] = {};  // 1 or 2 on the cells of the line that won a small grid
  int limit = 0;  // 1 when the player to move is bound to `state`, 0 for free choice
  int side = 1;   // the player to move
  // The glyph of each cell value: "　" empty, "○" player 1, "×" player 2.
  std::string sym[3] = {"\xA1\xA1", "\xA1\xF0", "\xA1\xC1"};
  int board[3][3][3][3] = {};  // [grid row][grid column][cell row][cell column]: 0, 1 or 2

  // The screen position of the top-left corner of small grid `state_pos`.
  COORD nToPos(COORD state_pos) {
    short x = static_cast<short>(16 * state_pos.Y);
    short y = static_cast<short>(8 * state_pos.X);
    return {x, y};
  }

  // The screen position of the glyph of cell `lPos` in small grid `state`.
  COORD lToCPos() { return lToCPos(lPos); }

  // The screen position of the glyph of cell `local_pos` in small grid `state`.
  COORD lToCPos(COORD local_pos) {
    COORD pos = nToPos(state);
    pos.X = static_cast<short>(pos.X + 4 * local_pos.Y + 2);
    pos.Y = static_cast<short>(pos.Y + 2 * local_pos.X + 1);
    return pos;
  }

  // Lets the player steer the cursor until Enter on an empty cell (kPlace), s (kSave) or q
  // (kQuit). With `mode` 0 the cursor may cross into open grids of its big-board row or column;
  // `c` is the background of the highlight. Leaves the cursor cell highlighted and WHITE in force.
  int getInput(int mode, Color c) {
    int input;
    COORD oldPos;
    COORD oldState;
    while (true) {
      oldPos = lPos;
      oldState = state;
      setPos(lToCPos());
      std::cout << c + WHITE << sym[board[state.X][state.Y][lPos.X][lPos.Y]] << WHITE;
      input = _getch();
      if (input == kKeyEnter) {
        if (board[state.X][state.Y][lPos.X][lPos.Y] == 0) return kPlace;
        continue;
      }
      if (input == kKeySave) return kSave;
      if (input == kKeyQuit) return kQuit;
      if (input != kKeyExtended) {
        if (input >= kFirstLeadByte && input <= kLastLeadByte) _getch();  // the trail byte
        continue;
      }
      moveCursor(_getch(), mode);
      // Step back over the highlighted glyph and draw the old cell plainly.
      std::cout << "\b\b" << sym[board[oldState.X][oldState.Y][oldPos.X][oldPos.Y]];
    }
  }

  // Moves the cursor one cell by the arrow key `direction`. At the edge of its small grid, in free
  // choice, it crosses into the nearest open grid along the big board's row or column, passing
  // over at most one finished grid; otherwise it stays.
  void moveCursor(int direction, int mode) {
    const short R = state.X;
    const short C = state.Y;
    switch (direction) {
      case kKeyUp:
        if (lPos.X > 0) {
          --lPos.X;
        } else if (mode == 0) {
          if (winside[1][C] == 0 && R > 1) {
            state.X = 1;
            lPos.X = 2;
          } else if (winside[0][C] == 0 && R > 0) {
            state.X = 0;
            lPos.X = 2;
          }
        }
        break;
      case kKeyLeft:
        if (lPos.Y > 0) {
          --lPos.Y;
        } else if (mode == 0) {
          if (winside[R][1] == 0 && C > 1) {
            state.Y = 1;
            lPos.Y = 2;
          } else if (winside[R][0] == 0 && C > 0) {
            state.Y = 0;
            lPos.Y = 2;
          }
        }
        break;
      case kKeyRight:
        if (lPos.Y <= 1) {
          ++lPos.Y;
        } else if (mode == 0) {
          if (winside[R][1] == 0 && C <= 0) {
            state.Y = 1;
            lPos.Y = 0;
          } else if (winside[R][2] == 0 && C <= 1) {
            state.Y = 2;
            lPos.Y = 0;
          }
        }
        break;
      case kKeyDown:
        if (lPos.X <= 1) {
          ++lPos.X;
        } else if (mode == 0) {
          if (winside[1][C] == 0 && R <= 0) {
            state.X = 1;
            lPos.X = 0;
          } else if (winside[2][C] == 0 && R <= 1) {
            state.X = 2;
            lPos.X = 0;
          }
        }
        break;
      default:
        break;
    }
  }

  // Draws small grid (state_x, state_y) with its top-left corner at the screen position `pos`,
  // starting in attribute `c`. Leaves WHITE in force.
  void printGrid(COORD pos, short state_x, short state_y, Color c) {
    std::cout << c;
    const char* const border[3][3] = {{kTopLeft, kTopJoint, kTopRight},
                                      {kInnerLeft, kInnerJoint, kInnerRight},
                                      {kInnerLeft, kInnerJoint, kInnerRight}};
    for (short i = 0; i < 3; ++i) {
      setPos(pos);
      std::cout << border[i][0] << kHorizontal << border[i][1] << kHorizontal << border[i][1]
                << kHorizontal << border[i][2];
      ++pos.Y;
      setPos(pos);
      std::cout << kVertical;
      for (short j = 0; j < 3; ++j) {
        short n = static_cast<short>(block_color[state_x][state_y][i][j]);
        std::cout << markColour(n) << sym[board[state_x][state_y][i][j]] << WHITE << kVertical;
      }
      ++pos.Y;
    }
    setPos(pos);
    std::cout << kBottomLine;
  }

  // Draws the whole board from the record, winning lines in their colours.
  void printMap() {
    for (short i = 0; i < 3; ++i) {
      for (short j = 0; j < 3; ++j) printGrid(nToPos({i, j}), i, j, WHITE);
    }
    std::cout << std::endl;
  }

  // Puts player `side`'s stone on the cursor cell and draws it in the attribute in force.
  void MoveStone(int side) {
    board[state.X][state.Y][lPos.X][lPos.Y] = side;
    setPos(lToCPos());
    std::cout << sym[side];
  }

  // Looks for three cells equal to `side` in the 3 x 3 array `arr`: 1 the column through `pos`,
  // 2 the row through `pos`, 3 the main diagonal, 4 the anti-diagonal, the first that holds in
  // this order; 0 when none does. `pos` is a board position.
  int check(int arr[][3], int side, COORD pos) { return board_rules::lineThrough(arr, side, pos); }

  // Writes the record to the save file: five lines of numbers with CR LF line ends, the same bytes
  // on every platform. The old file is replaced only by a complete new one. Returns whether the
  // new file was written whole.
  bool save() {
    SaveText out;
    const int first[] = {lPos.X, lPos.Y, state.X, state.Y, limit, side};
    for (int i = 0; i < 6; ++i) {
      if (i > 0) out.text(" ");
      out.number(first[i]);
    }
    out.text(kLineEnd);
    out.numbers(&board[0][0][0][0], 81);
    out.text(kLineEnd);
    out.numbers(&block_color[0][0][0][0], 81);
    out.text(kLineEnd);
    out.numbers(&winside[0][0], 9);
    out.text(kLineEnd);
    out.numbers(&stateNum[0][0], 9);
    return durable::replaceFile(kSaveFileName, out.data(), out.size());
  }

  // Reads the 186 numbers of a save file. Returns false, leaving the record as it was, when the
  // file ends early, holds something other than a decimal number where one is due, holds a value
  // out of its range or a position that no game can reach: the rest of the game indexes its arrays
  // with these values and relies on the rules having been kept.
  bool load(std::istream& fin) {
    saved_game::Record loaded;
    bool whole = readNumber(fin, 0, 2, loaded.lPos.X) && readNumber(fin, 0, 2, loaded.lPos.Y) &&
                 readNumber(fin, 0, 2, loaded.state.X) && readNumber(fin, 0, 2, loaded.state.Y) &&
                 readNumber(fin, 0, 1, loaded.limit) && readNumber(fin, 1, 2, loaded.side) &&
                 readNumbers(fin, 0, 2, &loaded.board[0][0][0][0], 81) &&
                 readNumbers(fin, 0, 2, &loaded.block_color[0][0][0][0], 81) &&
                 readNumbers(fin, 0, 3, &loaded.winside[0][0], 9) &&
                 readNumbers(fin, 0, 9, &loaded.stateNum[0][0], 9);
    if (!whole || !saved_game::reachable(loaded)) return false;
    take(loaded);
    return true;
  }

  // Makes `record` the game's record.
  void take(const saved_game::Record& record) {
    lPos = record.lPos;
    state = record.state;
    limit = record.limit;
    side = record.side;
    std::memcpy(board, record.board, sizeof board);
    std::memcpy(block_color, record.block_color, sizeof block_color);
    std::memcpy(winside, record.winside, sizeof winside);
    std::memcpy(stateNum, record.stateNum, sizeof stateNum);
  }

  // Writes `message` and a line end where the menu left the write position, then waits for a key.
  void refuseSaveFile(const char* message) {
    std::cout << message << std::endl;
    pause;
  }

 public:
  // The start menu: 0 loads the saved game, 1 starts a new one; anything else, or a save file
  // that is missing or damaged, shows the menu again.
  void init() {
    while (true) {
      cls;
      std::cout << kMenuText << "\n\n";
      int input = getnum;
      if (input == 0) {
        std::string bytes;
        const regular_file::ReadOutcome read =
            regular_file::read(kSaveFileName, kLargestSaveFile, bytes);
        std::istringstream fin(bytes);
        if (read == regular_file::ReadOutcome::kNoFile) {
          refuseSaveFile(kNoSaveText);
        } else if (read == regular_file::ReadOutcome::kRead && load(fin)) {
          return;
        } else {
          refuseSaveFile(kDamagedSaveText);
        }
      } else if (input == 1) {
        lPos = {1, 1};
        state = {1, 1};
        limit = 0;
        side = 1;
        for (auto& row : winside) {
          for (int& grid : row) grid = 0;
        }
        for (auto& row : stateNum) {
          for (int& count : row) count = 0;
        }
        clearCells(block_color);
        clearCells(board);
        return;
      }
    }
  }

  // Plays the game until a win, a draw or q.
  void start() {
    int n = 0;
    printMap();
    setPos(0, 25);
    std::cout << kKeyLine;
    while (true) {
      setPos(0, 23);
      std::cout << "Player:" << side << "\t " << (limit == 1 ? kBoundText : kFreeText);
      n = getInput(limit, side == 1 ? BGREEN : BRED);
      if (n == kSave) {
        const bool saved = save();
        setPos(32, 25);
        std::cout << (saved ? kSavedText : kSaveFailedText);
        continue;
      }
      if (n == kQuit) return;

      setPos(32, 25);
      std::cout << kClearMessage;
      if (++stateNum[state.X][state.Y] == 9) winside[state.X][state.Y] = 3;
      MoveStone(side);
      int line = check(board[state.X][state.Y], side, lPos);
      if (line != 0) {
        winside[state.X][state.Y] = side;
        recolourLine(line);
        if (check(winside, side, state) != 0) {
          setPos(0, 23);
          std::cout << kClearStatus << "Game Over!\tPlayer " << side << " win!" << std::endl;
          pause;
          return;
        }
      }

      side = 3 - side;
      state = lPos;
      if (winside[state.X][state.Y] == 0) {
        limit = 1;
      } else {
        limit = 0;
        state = board_rules::firstOpenGrid(winside);
        if (state.X == -1) {
          setPos(0, 23);
          std::cout << kDrawText << std::endl;
          pause;
          return;
        }
      }
      lPos = {1, 1};
    }
  }

 private:
  // Marks and redraws in the mover's colour the line that `check` reported for the small grid
  // `state`, whose last stone is at `lPos`.
  void recolourLine(int line) {
    const board_rules::LineCells cells = board_rules::lineCells(line, lPos);
    std::cout << (side == 1 ? GREEN : RED);
    for (short i = 0; i < 3; ++i) {
      const COORD pos = cells.at(i);
      block_color[state.X][state.Y][pos.X][pos.Y] = side;
      setPos(lToCPos(pos));
      std::cout << sym[side];
    }
    std::cout << WHITE;
  }

  static void clearCells(int (&cells)[3][3][3][3]) {
    for (auto& gridRow : cells) {
      for (auto& grid : gridRow) {
        for (auto& row : grid) {
          for (int& cell : row) cell = 0;
        }
      }
    }
  }

#ifdef QUELMORA_TEST_ACCESS
  friend void quelmora_drawBoard(const saved_game::Record& record);
#endif
};

int main() {
  hideConsoleCursor();
  setWindowSize(47, 30, 0, 0);
  SetConsoleTitleA("Quelmora");
  Game game;
  game.init();
  game.start();
  return 0;
}

#ifdef QUELMORA_TEST_ACCESS
void quelmora_drawBoard(const saved_game::Record& record) {
  Game game;
  game.take(record);
  game.printMap();
}
#endif
