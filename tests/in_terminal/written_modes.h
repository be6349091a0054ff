// What the bytes a program wrote to an xterm-like terminal leave in force there: the cursor shown
// or hidden, the alternate screen, text attributes, the title stack, bracketed pasting, the
// alternate scroll mode. The tests that run the game without a terminal emulator read from it
// whether the game gave the terminal back.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace quelmora::terminal_testing {

struct WrittenModes {
  bool cursorHidden = false;
  bool alternateScreen = false;
  bool attributes = false;  // a colour, bold, reverse or another attribute for the next text
  int titlesPushed = 0;     // titles pushed (CSI 22 t) and not popped (CSI 23 t)
  bool pastesBracketed = false;
  bool alternateScrollOff = false;  // on in the terminal the tests give the game (PtyGame)
};

// The modes after `bytes`, starting from a terminal in its defaults, with its alternate scroll
// mode on.
WrittenModes modesAfter(const std::string& bytes);

// Whether `bytes` leave every mode as it was before them.
::testing::AssertionResult givesTheTerminalBack(const std::string& bytes);

}  // namespace quelmora::terminal_testing
