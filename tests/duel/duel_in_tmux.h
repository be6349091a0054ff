// quelmora-duel in two tmux sessions on the loopback address: the host's terminal and the friend's,
// each with its own size, terminal type and locale. The host listens on 127.0.0.1 on a port the
// system chooses, which the test reads from the host's waiting screen.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "referee.h"
#include "save_record.h"
#include "terminal_kinds.h"
#include "terminal_steps.h"
#include "tmux_driver.h"

namespace quelmora::terminal_testing {

constexpr char kJoinCode[] = "duel-test-42";
constexpr char kWaitingText[] = "等待朋友加入。";
constexpr char kGameOverLine[] = "游戏结束。按任意键退出";
// The host's lines when the friend's connection drops, and while the game waits for them.
constexpr char kFriendDroppedText[] = "朋友的连接断了，等朋友回来";
constexpr char kFriendAwayText[] = "朋友不在：[s]保存  [q]结束游戏";
// The friend's line while the host chooses at the menu.
constexpr char kHostChoosesText[] = "主机选择：读取存档或新游戏";

const LocaleKind& utf8Locale();
const LocaleKind& gbkLocale();
const TerminalType& duelTerminal();

// Why the duel cannot be played in tmux here (tmux, or for GBK luit and its locales), or "".
std::string duelUnavailable(const LocaleKind& locale);

// Shell words that run quelmora-duel with `arguments`, its exit status appended to status.txt;
// `wrapper` goes before the program ("ip netns exec NAME", say).
std::string runDuel(const std::string& arguments, const std::string& wrapper = "");

// The host, on 127.0.0.1 and a free port, waiting for its friend; `arguments` follow the port.
std::unique_ptr<TmuxSession> startHost(const std::string& arguments = "",
                                       const LocaleKind& locale = utf8Locale(), int columns = 80,
                                       int rows = 30, const std::string& wrapper = "");
// The port the host's waiting screen shows, 0 when it shows none before the deadline.
int hostPort(const TmuxSession& host);
// The friend joining the host on `port` with `code`.
std::unique_ptr<TmuxSession> startJoiner(int port, const std::string& code = kJoinCode,
                                         const LocaleKind& locale = utf8Locale(), int columns = 80,
                                         int rows = 30, const std::string& wrapper = "");

// tmux key names for the key codes of a move (arrow pairs), and Enter.
std::vector<std::string> moveKeys(const std::vector<int>& codes);

// A game played by the referee alone, move by move, chosen at random by `seed` until it ends in
// `end`: the arrow codes of each move, and the record after it.
struct PlannedMove {
  std::vector<int> codes;
  testing::SaveRecord after;
};
std::vector<PlannedMove> planGame(testing::Referee::End end);

// Plays `plan` from a new game, once both show it, the host playing `hostSide`: each move typed on
// the terminal of the player to move and shown on both (the last one's stones alone: the game is
// over) before `afterMove` is called with its index, and the next move typed.
void playPlan(TmuxSession& host, TmuxSession& joiner, const std::vector<PlannedMove>& plan,
              int hostSide, const std::function<void(std::size_t)>& afterMove = nullptr);

// Waits until the pane shows `record`'s board, read with the duel terminal's looks.
::testing::AssertionResult waitForBoard(const TmuxSession& session,
                                        const testing::SaveRecord& record);

// Waits until the save file of `session`'s working directory holds `record`'s bytes.
::testing::AssertionResult waitForSave(const TmuxSession& session,
                                       const testing::SaveRecord& record);

// Waits until `session`'s program (started by runDuel) has ended; its exit status, or -1.
int waitForExit(const TmuxSession& session);

}  // namespace quelmora::terminal_testing
