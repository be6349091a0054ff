// The lines' texts and their fitting to the console's width.
#include "side_lines.h"

#include <vector>

#include "game_look.h"

namespace quelmora::solo {
namespace {

// "你执" and a stone: you hold ○, ×. "电脑对弈": the computer plays itself.
constexpr char kHolds[] = "\xC4\xE3\xD6\xB4";
constexpr char kSelfPlay[] = "\xB5\xE7\xC4\xD4\xB6\xD4\xDE\xC4";
// "你赢了": you won. "电脑赢了": the computer won. A stone and "赢了": ○, × won. "平局": a draw.
constexpr char kPersonWon[] = "\xC4\xE3\xD3\xAE\xC1\xCB";
constexpr char kComputerWon[] = "\xB5\xE7\xC4\xD4\xD3\xAE\xC1\xCB";
constexpr char kWon[] = "\xD3\xAE\xC1\xCB";
constexpr char kDrawn[] = "\xC6\xBD\xBE\xD6";
// The score's names: "你" you, "电脑" the computer, or the stones; "平" drawn.
constexpr char kPerson[] = "\xC4\xE3";
constexpr char kComputer[] = "\xB5\xE7\xC4\xD4";
constexpr char kDraws[] = "\xC6\xBD";
// "电脑上一步不明": the computer's last move is not known.
constexpr char kLastStoneUnknown[] = "\xB5\xE7\xC4\xD4\xC9\xCF\xD2\xBB\xB2\xBD\xB2\xBB\xC3\xF7";
// The keys: "[u]悔棋" take back, "[h]提示" hint, "[n]再来一局" another game, "[x]换边再来"
// another with the sides swapped, "[q]退出" quit.
constexpr char kTakeBackKey[] = "[u]\xBB\xDA\xC6\xE5";
constexpr char kHintKey[] = "[h]\xCC\xE1\xCA\xBE";
constexpr char kNewGameKey[] = "[n]\xD4\xD9\xC0\xB4\xD2\xBB\xBE\xD6";
constexpr char kSwapSidesKey[] = "[x]\xBB\xBB\xB1\xDF\xD4\xD9\xC0\xB4";
constexpr char kQuitKey[] = "[q]\xCD\xCB\xB3\xF6";

// Between the stone and the level, as ever; the gaps after it close when the line is too wide.
constexpr char kLevelGap[] = "  ";
constexpr int kWidestGap = 3;

std::string joined(const std::vector<std::string>& parts, const std::string& gap) {
  std::string text;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text += gap;
    text += part;
  }
  return text;
}

// A GBK text takes a column per byte: one for ASCII, two for a double-byte character.
bool fits(const std::string& text) {
  return static_cast<int>(text.size()) <= kSideLineColumns;
}

// `head`, then the other parts with the widest gap that fits; the score, then the note, are left
// out when none does.
std::string fitted(const std::string& head, std::string score, std::string note,
                   const std::string& keys) {
  while (true) {
    for (int gap = kWidestGap; gap >= 1; --gap) {
      const std::string line = joined({head, score, note, keys}, std::string(gap, ' '));
      if (fits(line)) return line;
    }
    if (!score.empty()) {
      score.clear();
    } else if (!note.empty()) {
      note.clear();
    } else {
      return head;
    }
  }
}

std::string scoreText(const ComputerPlay& play, const SessionScore& score) {
  if (!score.any()) return "";
  const bool itself = play.playsItself();
  return std::string(itself ? game_look::stoneGlyph(1) : kPerson) + std::to_string(score.first) +
         ":" + std::to_string(score.second) + (itself ? game_look::stoneGlyph(2) : kComputer) +
         " " + kDraws + std::to_string(score.draws);
}

std::string holderText(const ComputerPlay& play) {
  if (play.playsItself()) return kSelfPlay;
  return std::string(kHolds) + game_look::stoneGlyph(play.playsSecond ? 1 : 2);
}

std::string endingText(const ComputerPlay& play, Ending ending) {
  if (ending == Ending::kDrawn) return kDrawn;
  if (play.playsItself()) {
    return std::string(game_look::stoneGlyph(ending == Ending::kFirstWon ? 1 : 2)) + kWon;
  }
  return ending == Ending::kFirstWon ? kPersonWon : kComputerWon;
}

}  // namespace

SideLines sideLines(const ComputerPlay& play, const LineContent& content) {
  const std::string level = engine::nameOf(play.level);
  const std::string score = scoreText(play, content.score);
  SideLines lines;
  if (content.moment == LineContent::Moment::kGameOver && content.ending) {
    lines.line = fitted(endingText(play, *content.ending) + kLevelGap + level, score, "", "");
    lines.choices =
        joined({content.newGame ? kNewGameKey : "", content.swapSides ? kSwapSidesKey : "",
                content.takeBack ? kTakeBackKey : "", content.quit ? kQuitKey : ""},
               " ");
    return lines;
  }
  const bool persons = content.moment == LineContent::Moment::kPersonsTurn;
  const std::string note = persons && content.lastStoneUnknown ? kLastStoneUnknown : "";
  const std::string keys =
      joined({content.takeBack ? kTakeBackKey : "", content.hint ? kHintKey : ""}, " ");
  lines.line = fitted(holderText(play) + kLevelGap + level, score, note, keys);
  return lines;
}

}  // namespace quelmora::solo
