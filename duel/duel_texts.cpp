// The duel's texts and the lines made of them.
#include "duel_texts.h"

#include "game_look.h"

namespace quelmora::duel::texts {
namespace {

// "等待朋友加入。": waiting for the friend to join.
constexpr char kWaitingForFriend[] = "\xB5\xC8\xB4\xFD\xC5\xF3\xD3\xD1\xBC\xD3\xC8\xEB\xA1\xA3";
// "朋友运行：quelmora-duel join 地址:端口 加入码": what the friend runs (45 bytes).
constexpr char kFriendRuns[] =
    "\xC5\xF3\xD3\xD1\xD4\xCB\xD0\xD0\xA3\xBAquelmora-duel join "
    "\xB5\xD8\xD6\xB7:\xB6\xCB\xBF\xDA \xBC\xD3\xC8\xEB\xC2\xEB";
// "地址    " and "加入码  ": the address and the code, their values from the ninth column.
constexpr char kAddressLabel[] = "\xB5\xD8\xD6\xB7    ";
constexpr char kCodeLabel[] = "\xBC\xD3\xC8\xEB\xC2\xEB  ";
constexpr char kNoLabel[] = "        ";
// "本机的地址，端口 ": this machine's address, port.
constexpr char kThisMachine[] = "\xB1\xBE\xBB\xFA\xB5\xC4\xB5\xD8\xD6\xB7\xA3\xAC\xB6\xCB\xBF\xDA ";
// "你执", "朋友执", "主机执": you hold, the friend holds, the host holds.
constexpr char kYouHold[] = "\xC4\xE3\xD6\xB4";
constexpr char kFriendHolds[] = "\xC5\xF3\xD3\xD1\xD6\xB4";
constexpr char kHostHolds[] = "\xD6\xF7\xBB\xFA\xD6\xB4";
// "玩家1，先手" and "玩家2，后手": player 1, moves first; player 2, moves second.
constexpr char kFirstPlayer[] =
    "\xCD\xE6\xBC\xD2"
    "1\xA3\xAC\xCF\xC8\xCA\xD6";
constexpr char kSecondPlayer[] =
    "\xCD\xE6\xBC\xD2"
    "2\xA3\xAC\xBA\xF3\xCA\xD6";
// "连接未加密。": the connection is not encrypted.
constexpr char kNotEncrypted[] = "\xC1\xAC\xBD\xD3\xCE\xB4\xBC\xD3\xC3\xDC\xA1\xA3";
// "[q] 停止等待": q stops waiting.
constexpr char kStopWaiting[] = "[q] \xCD\xA3\xD6\xB9\xB5\xC8\xB4\xFD";
// "来自 ": from.
constexpr char kFrom[] = "\xC0\xB4\xD7\xD4 ";
// "轮到你下：", "轮到朋友下：", "轮到主机下：": your turn, the friend's, the host's.
constexpr char kYourTurn[] = "\xC2\xD6\xB5\xBD\xC4\xE3\xCF\xC2\xA3\xBA";
constexpr char kFriendsTurn[] = "\xC2\xD6\xB5\xBD\xC5\xF3\xD3\xD1\xCF\xC2\xA3\xBA";
constexpr char kHostsTurn[] = "\xC2\xD6\xB5\xBD\xD6\xF7\xBB\xFA\xCF\xC2\xA3\xBA";
// "朋友加入，来自 ": the friend joined, from.
constexpr char kFriendJoinedFrom[] = "\xC5\xF3\xD3\xD1\xBC\xD3\xC8\xEB\xA3\xAC\xC0\xB4\xD7\xD4 ";
// "你保存了棋局", "朋友保存了棋局", "主机保存了棋局": you, the friend, the host saved the game.
constexpr char kYouSaved[] = "\xC4\xE3\xB1\xA3\xB4\xE6\xC1\xCB\xC6\xE5\xBE\xD6";
constexpr char kFriendSaved[] = "\xC5\xF3\xD3\xD1\xB1\xA3\xB4\xE6\xC1\xCB\xC6\xE5\xBE\xD6";
constexpr char kHostSaved[] = "\xD6\xF7\xBB\xFA\xB1\xA3\xB4\xE6\xC1\xCB\xC6\xE5\xBE\xD6";
// "已拒绝 " ... " 个连接": N connections refused; "：" before why.
constexpr char kRefused[] = "\xD2\xD1\xBE\xDC\xBE\xF8 ";
constexpr char kConnections[] = " \xB8\xF6\xC1\xAC\xBD\xD3";
constexpr char kColon[] = "\xA3\xBA";
// " 加入码错误": a wrong code. " 想加入，正在对局": wanted to join, a game is under way.
constexpr char kWrongCode[] = " \xBC\xD3\xC8\xEB\xC2\xEB\xB4\xED\xCE\xF3";
constexpr char kBusy[] = " \xCF\xEB\xBC\xD3\xC8\xEB\xA3\xAC\xD5\xFD\xD4\xDA\xB6\xD4\xBE\xD6";
// " 版本 " ... "，本机 ": version N, this machine M.
constexpr char kVersion[] = " \xB0\xE6\xB1\xBE ";
constexpr char kOurVersion[] = "\xA3\xAC\xB1\xBE\xBB\xFA ";
// " 须等 " ... " 秒": must wait N seconds; "，错码太多": too many wrong codes; "，加入码太多": too
// many codes (from everyone).
constexpr char kMustWait[] = " \xD0\xEB\xB5\xC8 ";
constexpr char kSeconds[] = " \xC3\xEB";
constexpr char kTooManyWrong[] = "\xA3\xAC\xB4\xED\xC2\xEB\xCC\xAB\xB6\xE0";
constexpr char kTooManyCodes[] = "\xA3\xAC\xBC\xD3\xC8\xEB\xC2\xEB\xCC\xAB\xB6\xE0";
// The blanks after a stone that other text follows.
constexpr char kAfterStone[] = "  ";

}  // namespace

const char kHostChoosesWithFriend[] =
    "\xC4\xE3\xC0\xB4\xD1\xA1\xD4\xF1\xA3\xBA\xB6\xC1\xC8\xA1\xB4\xE6\xB5\xB5\xBB\xF2\xD0\xC2"
    "\xD3\xCE\xCF\xB7\xA3\xAC\xC5\xF3\xD3\xD1\xB5\xC8\xB4\xFD";
const char kHostChoosesAlone[] =
    "\xC5\xF3\xD3\xD1\xB2\xBB\xD4\xDA\xA1\xA3\xC4\xE3\xC0\xB4\xD1\xA1\xD4\xF1\xA3\xBA\xB6\xC1"
    "\xC8\xA1\xB4\xE6\xB5\xB5\xBB\xF2\xD0\xC2\xD3\xCE\xCF\xB7";
const char kFriendAway[] =
    "\xC5\xF3\xD3\xD1\xB2\xBB\xD4\xDA\xA3\xBA[s]\xB1\xA3\xB4\xE6  "
    "[q]\xBD\xE1\xCA\xF8\xD3\xCE\xCF\xB7";
const char kGameOver[] = "\xD3\xCE\xCF\xB7\xBD\xE1\xCA\xF8";
const char kFriendQuitAnyKey[] =
    "\xC5\xF3\xD3\xD1\xC0\xEB\xBF\xAA\xC1\xCB\xD3\xCE\xCF\xB7\xA1\xA3\xB0\xB4\xC8\xCE\xD2\xE2"
    "\xBC\xFC\xBD\xE1\xCA\xF8";
const char kHostChooses[] =
    "\xD6\xF7\xBB\xFA\xD1\xA1\xD4\xF1\xA3\xBA\xB6\xC1\xC8\xA1\xB4\xE6\xB5\xB5\xBB\xF2\xD0\xC2"
    "\xD3\xCE\xCF\xB7";
const char kGameOverAnyKey[] =
    "\xD3\xCE\xCF\xB7\xBD\xE1\xCA\xF8\xA1\xA3\xB0\xB4\xC8\xCE\xD2\xE2\xBC\xFC\xCD\xCB\xB3\xF6";
const char kHostQuitAnyKey[] =
    "\xD6\xF7\xBB\xFA\xC0\xEB\xBF\xAA\xC1\xCB\xD3\xCE\xCF\xB7\xA1\xA3\xB0\xB4\xC8\xCE\xD2\xE2"
    "\xBC\xFC\xCD\xCB\xB3\xF6";
const char kHostClosedAnyKey[] =
    "\xD6\xF7\xBB\xFA\xBD\xE1\xCA\xF8\xC1\xCB\xB3\xCC\xD0\xF2\xA1\xA3\xB0\xB4\xC8\xCE\xD2\xE2"
    "\xBC\xFC\xCD\xCB\xB3\xF6";
const char kFriendDropped[] =
    "\xC5\xF3\xD3\xD1\xB5\xC4\xC1\xAC\xBD\xD3\xB6\xCF\xC1\xCB\xA3\xAC\xB5\xC8"
    "\xC5\xF3\xD3\xD1\xBB\xD8\xC0\xB4";
const char kFriendLeft[] =
    "\xC5\xF3\xD3\xD1\xCD\xCB\xB3\xF6\xC1\xCB\xB3\xCC\xD0\xF2\xA3\xAC\xB5\xC8"
    "\xC5\xF3\xD3\xD1\xBB\xD8\xC0\xB4";
const char kNewsGap[] = "  ";

std::vector<std::string> waitingScreen(const std::vector<std::string>& endpoints,
                                       std::uint16_t port, const std::string& code, int hostSide) {
  std::vector<std::string> lines = {kWaitingForFriend, "", kFriendRuns, ""};
  for (std::size_t i = 0; i < endpoints.size(); ++i) {
    lines.push_back((i == 0 ? kAddressLabel : kNoLabel) + endpoints[i]);
  }
  if (endpoints.empty()) {
    lines.push_back(std::string(kAddressLabel) + kThisMachine + std::to_string(port));
  }
  lines.push_back(kCodeLabel + code);
  lines.emplace_back();
  lines.push_back(std::string(kYouHold) + game_look::stoneGlyph(hostSide) + kAfterStone +
                  (hostSide == 1 ? kFirstPlayer : kSecondPlayer));
  lines.emplace_back(kNotEncrypted);
  lines.emplace_back();
  lines.emplace_back(kStopWaiting);
  return lines;
}

std::string hostWhoLine(int hostSide, const std::string& friendAddress) {
  std::string line = std::string(kYouHold) + game_look::stoneGlyph(hostSide) + kAfterStone +
                     kFriendHolds + game_look::stoneGlyph(3 - hostSide);
  if (!friendAddress.empty()) line += kAfterStone + (kFrom + friendAddress);
  return line;
}

std::string joinerWhoLine(int side, const std::string& endpoint) {
  return std::string(kYouHold) + game_look::stoneGlyph(side) + kAfterStone + kHostHolds +
         game_look::stoneGlyph(3 - side) + kAfterStone + endpoint;
}

std::string turnLine(int sideToMove, int ownSide, bool onHost) {
  const char* whose = sideToMove == ownSide ? kYourTurn : onHost ? kFriendsTurn : kHostsTurn;
  return whose + std::string(game_look::stoneGlyph(sideToMove));
}

std::string friendJoined(const std::string& address) {
  return kFriendJoinedFrom + address;
}

std::string savedBy(int saver, int ownSide, bool onHost) {
  if (saver == ownSide) return kYouSaved;
  return onHost ? kFriendSaved : kHostSaved;
}

std::string wrongCode(const std::string& address) {
  return address + kWrongCode;
}

std::string busy(const std::string& address) {
  return address + kBusy;
}

std::string otherVersion(const std::string& address, unsigned theirs, unsigned ours) {
  return address + kVersion + std::to_string(theirs) + kOurVersion + std::to_string(ours);
}

std::string heldBack(const std::string& address, long seconds, bool crowded) {
  return address + kMustWait + std::to_string(seconds) + kSeconds +
         (crowded ? kTooManyCodes : kTooManyWrong);
}

std::string strangersRefused(std::size_t count, const std::string& why) {
  std::string line = kRefused + std::to_string(count) + kConnections;
  if (!why.empty()) line += kColon + why;
  return line;
}

}  // namespace quelmora::duel::texts
