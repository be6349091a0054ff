// The game's texts, GBK (code page 936) bytes written as escapes with the characters in a comment,
// and the frame glyphs of the board. The texts other programs show too are game_look.h's.
#ifndef GAME_TEXTS_H
#define GAME_TEXTS_H

#include "game_look.h"

namespace game_texts {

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
// The save's outcomes in the message field, which the programs built around the game show too.
using game_look::kSavedText;
using game_look::kSaveFailedText;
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

}  // namespace game_texts

#endif  // GAME_TEXTS_H
