// How the game looks and which keys it reads: its cells' glyphs, the texts a program built around
// the game shows again beside it, the colour of its plain text and its keys. The one copy, for the
// game itself and for the programs that draw next to it in its look and press its keys for a
// player (quelmora-solo, quelmora-duel). Texts are GBK (code page 936) bytes written as escapes,
// with the characters in a comment; each glyph is two bytes and two columns wide.
#ifndef GAME_LOOK_H
#define GAME_LOOK_H

#include "color.h"
#include "cursor_moves.h"

namespace game_look {

// The glyph of each cell value: "　" (the full-width space) empty, "○" player 1, "×" player 2.
constexpr char kEmptyGlyph[] = "\xA1\xA1";
constexpr char kCircleGlyph[] = "\xA1\xF0";
constexpr char kCrossGlyph[] = "\xA1\xC1";
constexpr const char* kCellGlyphs[3] = {kEmptyGlyph, kCircleGlyph, kCrossGlyph};

// Player `side`'s stone (1 or 2), as the board draws it.
constexpr const char* stoneGlyph(int side) {
  return kCellGlyphs[side == 1 ? 1 : 2];
}

// "已保存！": saved. "保存失败": the save failed. Both 8 bytes, the width of the message field.
constexpr char kSavedText[] = "\xD2\xD1\xB1\xA3\xB4\xE6\xA3\xA1";
constexpr char kSaveFailedText[] = "\xB1\xA3\xB4\xE6\xCA\xA7\xB0\xDC";

// The window's title.
constexpr char kTitle[] = "Quelmora";

// The game's plain text, bright white on black: every text of the game is written in it once the
// board is drawn, and a program's own lines beside the board look the same in it.
constexpr Color kTextColour = WHITE;

// The keys the game reads during play, as _getch returns them.
namespace key {
constexpr int kEnter = 13;  // places a stone on an empty cell
constexpr int kSave = 's';
constexpr int kQuit = 'q';
// The first code of an arrow key; the direction's code follows at the next read.
constexpr int kExtended = 224;
constexpr int kUp = 72;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kDown = 80;

// Each arrow key's second code and the way it moves the cursor.
struct ArrowKey {
  int code;
  quelmora::rules::Arrow arrow;
};
constexpr ArrowKey kArrowKeys[] = {{kUp, quelmora::rules::Arrow::kUp},
                                   {kLeft, quelmora::rules::Arrow::kLeft},
                                   {kRight, quelmora::rules::Arrow::kRight},
                                   {kDown, quelmora::rules::Arrow::kDown}};
}  // namespace key

}  // namespace game_look

#endif  // GAME_LOOK_H
