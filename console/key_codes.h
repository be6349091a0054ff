// The key codes that _getch returns, named: what the Windows C run time gives for each key.
#pragma once

namespace termconsole::keycode {

constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kBackspace = 8;
constexpr int kTab = 9;
// Ctrl-L: on a terminal, the request to draw the whole screen again, which the front end takes
// for itself.
constexpr int kCtrlL = 12;

// First code of the arrow and editing keys; the key's own code follows at the next read.
constexpr int kExtendedPrefix = 224;
// First code of the function keys F1 to F10.
constexpr int kFunctionPrefix = 0;

// Second codes after kExtendedPrefix.
constexpr int kUp = 72;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kDown = 80;
constexpr int kHome = 71;
constexpr int kEnd = 79;
constexpr int kPageUp = 73;
constexpr int kPageDown = 81;
constexpr int kInsert = 82;
constexpr int kDelete = 83;

// Second code of F1 after kFunctionPrefix; F2 to F10 follow one by one.
constexpr int kF1 = 59;

// A typed character beyond ASCII (a Chinese character from an input method, say), whole: one code
// above every byte, so that no byte of the character can stand for another key (a GBK trail byte
// for q or s, a lead byte for the arrows' 224). The game acts on it nowhere, and it is the one key
// a prompt for any key waits for.
constexpr int kNonAsciiCharacter = 256;

}  // namespace termconsole::keycode
