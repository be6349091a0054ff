// quelmora-solo in tmux: starting it, and following the stones its pane shows, each checked against
// the referee as a move the player to move could make.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "pane_capture.h"
#include "referee_moves.h"
#include "terminal_kinds.h"
#include "terminal_steps.h"
#include "tmux_driver.h"

namespace quelmora::terminal_testing {

// A game of the slowest level, under a loaded machine, takes well under this.
constexpr std::chrono::minutes kWholeGame{5};

const TerminalType& soloTerminal();

// Shell words that run quelmora-solo with `options` and append its exit status to status.txt.
std::string runSolo(const std::string& options);

// A session on xterm-256color in UTF-8 running `command`.
TmuxSession soloSession(const std::string& command);

// Skips the case, saying why, where tmux or its UTF-8 locale is missing.
std::string soloSessionUnavailable();

// tmux names of the keys the referee found for a move.
std::vector<std::string> keyNames(const std::vector<int>& codes);

// Follows the pane's stones until `done` holds; a capture caught with a glyph half drawn is
// passed over. Fails at the first stone no player could have placed, or at the deadline.
::testing::AssertionResult follow(const TmuxSession& session, testing::StoneFollower& follower,
                                  const std::function<bool()>& done,
                                  std::chrono::milliseconds deadline = kWholeGame);

bool ended(const testing::StoneFollower& follower);

// The cell (9 * grid + cell) that holds a stone in `after` and none in `before`; -1 for none.
int lastStone(const testing::SaveRecord& before, const testing::SaveRecord& after);

// The rows of the solo program's side line and, at the end of a game, its choices.
constexpr int kSideRow = 27;
constexpr int kChoicesRow = 28;

// Whether row `row` comes to show `line`, blanks aside: a terminal that draws ○ one column wide
// shows a blank after it, which keeps the columns of the console's two.
::testing::AssertionResult waitForSideLine(const TmuxSession& session, const std::string& line,
                                           int row = kSideRow);

// The first column of `text` on `row` of the pane, -1 when the row does not hold it. A wide
// character's second column holds no text of its own, and counts.
int columnOf(const PaneGrid& pane, int row, const std::string& text);

}  // namespace quelmora::terminal_testing
