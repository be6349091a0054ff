// The game: one object holds the whole position and plays it on the console. init() runs the start
// menu until the record holds a saved game or a new one; start() plays it to a win, a draw or q.
//
// Board positions are COORDs with X the row and Y the column (0 to 2); screen positions are COORDs
// with X the column and Y the row (screen_map.h). The record's fields and codes are those of the
// save file (saved_game.h): player 1 and 2, cell 0 for empty, `winside` 3 for a full grid.
#ifndef GAME_H
#define GAME_H

#include <string>

#include "color.h"
#include "game_look.h"
#include "saved_game.h"

class Game {
 public:
  // The start menu: 0 loads the saved game, 1 starts a new one; anything else, or a save file
  // that is missing or damaged, shows the menu again.
  void init();
  // Plays the game until a win, a draw or q.
  void start();

  // For programs built around the game (a computer at the keys, a player on another terminal),
  // which look at it between two of its keys: where the game is, and the position it plays.
  enum class Stage {
    kMenu,  // the start menu, or its prompt after a save file it could not take
    kTurn,  // a player to move: the record's `side`
    kOver,  // the game has ended: won, drawn, or left with q
  };
  Stage stage() const { return stage_; }
  saved_game::Record record() const;
  // Makes `record`, a position play reaches, the game's own, as a load does; start() then plays
  // on from it.
  void resume(const saved_game::Record& record);

 private:
  COORD lPos = {0, 0};      // the cursor's cell in small grid `state` (board position)
  COORD state = {0, 0};     // the current small grid (board position); -1, -1 while none is open
  int winside[3][3] = {};   // 0 open, 1 or 2 won by that player, 3 full without a line
  int stateNum[3][3] = {};  // stones in each small grid
  int block_color[3][3][3][3] = {};  // 1 or 2 on the cells of the line that won a small grid
  int limit = 0;  // 1 when the player to move is bound to `state`, 0 for free choice
  int side = 1;   // the player to move
  // The glyph of each cell value: "　" empty, "○" player 1, "×" player 2 (game_look.h).
  std::string sym[3] = {game_look::kEmptyGlyph, game_look::kCircleGlyph, game_look::kCrossGlyph};
  int board[3][3][3][3] = {};  // [grid row][grid column][cell row][cell column]: 0, 1 or 2
  Stage stage_ = Stage::kMenu;

  // The screen position of the top-left corner of small grid `state_pos` (coordinates.cpp).
  COORD nToPos(COORD state_pos);
  // The screen position of the glyph of cell `lPos` in small grid `state`.
  COORD lToCPos();
  // The screen position of the glyph of cell `local_pos` in small grid `state`.
  COORD lToCPos(COORD local_pos);

  // Lets the player steer the cursor until Enter on an empty cell (0), s (1) or q (2). With
  // `mode` 0 the cursor may cross into open grids of its big-board row or column; `c` is the
  // background of the highlight. Leaves the cursor cell highlighted and WHITE in force
  // (cursor_input.cpp).
  int getInput(int mode, Color c);
  // Moves the cursor one cell by the arrow key `direction`, crossing into another grid in free
  // choice.
  void moveCursor(int direction, int mode);

  // Draws small grid (state_x, state_y) with its top-left corner at the screen position `pos`,
  // starting in attribute `c`. Leaves WHITE in force (board_drawing.cpp).
  void printGrid(COORD pos, short state_x, short state_y, Color c);
  // Draws the whole board from the record, winning lines in their colours.
  void printMap();

  // Puts player `side`'s stone on the cursor cell and draws it in the attribute in force
  // (turn_loop.cpp).
  void MoveStone(int side);
  // Marks and redraws in the mover's colour the line that `check` reported for the small grid
  // `state`, whose last stone is at `lPos`.
  void recolourLine(int line);

  // Looks for three cells equal to `side` in the 3 x 3 array `arr`: 1 the column through `pos`,
  // 2 the row through `pos`, 3 the main diagonal, 4 the anti-diagonal, the first that holds in
  // this order; 0 when none does. `pos` is a board position (line_check.cpp).
  int check(int arr[][3], int side, COORD pos);

  // Writes the record to the save file; whether the new file was written whole (start_menu.cpp).
  bool save();
  // Makes `record` the game's record.
  void take(const saved_game::Record& record);
  // Writes `message` and a line end where the menu left the write position, then waits for a key.
  void refuseSaveFile(const char* message);

  friend void drawBoard(const saved_game::Record& record);
};

// Draws `record` as a loaded game's board shows it, whether play reaches it or not: the frames,
// every cell's glyph by its stone and its colour by its mark (play_game.cpp).
void drawBoard(const saved_game::Record& record);

#endif  // GAME_H
