// The solo program's own lines below the board, in GBK: the side line (which stone the person
// holds, or how the game ended, the level, the session's score and the solo keys that act now)
// and, at the end of a game, the choices below it. Each fits the console's 47 columns: wider
// content closes its gaps first, then leaves out the score, then the note on the last stone.
// Every character is ASCII, a Chinese character or a stone, so that the widths hold on every
// terminal (the stones' widths are measured).
#pragma once

#include <optional>
#include <string>

#include "computer_play.h"
#include "screen_map.h"
#include "session_score.h"

namespace quelmora::solo {

// The columns the lines may take: the console's width.
constexpr int kSideLineColumns = screen_map::kScreenColumns;

struct LineContent {
  enum class Moment { kOutsideTurns, kPersonsTurn, kComputersTurn, kGameOver };
  Moment moment = Moment::kOutsideTurns;
  std::optional<Ending> ending;   // at kGameOver
  SessionScore score;             // shown once a game has been counted
  bool lastStoneUnknown = false;  // after a load that does not tell the computer's last stone
  // The solo keys that act now.
  bool takeBack = false;
  bool hint = false;
  bool newGame = false;
  bool swapSides = false;
  bool quit = false;
};

struct SideLines {
  std::string line;
  std::string choices;  // empty but at the end of a game

  bool operator==(const SideLines& other) const {
    return line == other.line && choices == other.choices;
  }
  bool operator!=(const SideLines& other) const { return !(*this == other); }
};

SideLines sideLines(const ComputerPlay& play, const LineContent& content);

}  // namespace quelmora::solo
