// What quelmora-duel writes on the two screens, in the game's language: GBK (code page 936) bytes
// written as escapes with the characters in a comment, as the game's own texts are. Each line fits
// the game's 47 columns but the last. A stone glyph is two columns wide on every terminal (on one
// that draws it narrow, a blank follows it), so a line puts a stone last or before two blanks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quelmora::duel::texts {

// The waiting screen, one line a row from its second row, blank rows as empty lines: what the
// friend runs, the addresses (`endpoints`, with the port; none: the machine's, on `port`), the
// code, the host's stone, that the connection is not encrypted, and q.
std::vector<std::string> waitingScreen(const std::vector<std::string>& endpoints,
                                       std::uint16_t port, const std::string& code, int hostSide);

// "你执○  朋友执×", and "  来自 ADDRESS" when the friend is here (`friendAddress` not empty).
std::string hostWhoLine(int hostSide, const std::string& friendAddress);
// "你执×  主机执○  HOST:PORT".
std::string joinerWhoLine(int side, const std::string& endpoint);
// Whose turn: "轮到你下：○", or "轮到朋友下：×" (the host's) or "轮到主机下：○" (the friend's).
std::string turnLine(int sideToMove, int ownSide, bool onHost);

// "你来选择：读取存档或新游戏，朋友等待": the host at the menu, the friend here.
extern const char kHostChoosesWithFriend[];
// "朋友不在。你来选择：读取存档或新游戏": the host at the menu, the friend gone.
extern const char kHostChoosesAlone[];
// "朋友不在：[s]保存  [q]结束游戏": a turn while the friend is gone.
extern const char kFriendAway[];
// "游戏结束": the game has ended (the host's line).
extern const char kGameOver[];
// "朋友离开了游戏。按任意键结束": the friend's q ended the game (the host's line).
extern const char kFriendQuitAnyKey[];
// "主机选择：读取存档或新游戏": the friend's line while the host chooses.
extern const char kHostChooses[];
// "游戏结束。按任意键退出", "主机离开了游戏。按任意键退出" (the host's q),
// "主机结束了程序。按任意键退出" (the host's program ended otherwise): the friend's line at the
// end.
extern const char kGameOverAnyKey[];
extern const char kHostQuitAnyKey[];
extern const char kHostClosedAnyKey[];

// The last thing that happened, on the host's screen.
// "朋友加入，来自 ADDRESS".
std::string friendJoined(const std::string& address);
// "朋友的连接断了，等朋友回来" and "朋友退出了程序，等朋友回来".
extern const char kFriendDropped[];
extern const char kFriendLeft[];
// Who saved: "你保存了棋局" on either screen for its own player, "朋友保存了棋局" on the host's,
// "主机保存了棋局" on the friend's.
std::string savedBy(int saver, int ownSide, bool onHost);

// Why a stranger was refused, for the line below: "ADDRESS 加入码错误", "ADDRESS 想加入，正在对局",
// "ADDRESS 版本 N，本机 M", "ADDRESS 须等 N 秒，错码太多", "ADDRESS 须等 N 秒，加入码太多".
std::string wrongCode(const std::string& address);
std::string busy(const std::string& address);
std::string otherVersion(const std::string& address, unsigned theirs, unsigned ours);
std::string heldBack(const std::string& address, long seconds, bool crowded);
// "已拒绝 N 个连接", and "：" and `why` when there is one; after other news, kNewsGap before it.
std::string strangersRefused(std::size_t count, const std::string& why);
extern const char kNewsGap[];

}  // namespace quelmora::duel::texts
