// The solo program's lines below the board, as the overlay draws them on the game's 47 columns:
// what they say at each moment of a game, in GBK bytes that are their columns, and that they fit
// their row whatever the score.
#include "side_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "screen_text.h"
#include "solo_overlay.h"

namespace quelmora::solo {
namespace {

using Moment = LineContent::Moment;

ComputerPlay computer(bool first, bool second, engine::Level level) {
  ComputerPlay play;
  play.playsFirst = first;
  play.playsSecond = second;
  play.level = level;
  return play;
}

const ComputerPlay kOnTwo = computer(false, true, engine::Level::kNormal);
const ComputerPlay kOnOne = computer(true, false, engine::Level::kHard);
const ComputerPlay kItself = computer(true, true, engine::Level::kEasy);

LineContent during(Moment moment, bool takeBack, bool hint, SessionScore score = {}) {
  LineContent content;
  content.moment = moment;
  content.takeBack = takeBack;
  content.hint = hint;
  content.score = score;
  return content;
}

LineContent ended(Ending ending, SessionScore score, bool takeBack, bool swapSides) {
  LineContent content;
  content.moment = Moment::kGameOver;
  content.ending = ending;
  content.score = score;
  content.takeBack = takeBack;
  content.swapSides = swapSides;
  content.newGame = true;
  content.quit = true;
  return content;
}

LineContent loaded() {
  LineContent content = during(Moment::kPersonsTurn, false, true);
  content.lastStoneUnknown = true;
  return content;
}

struct Row {
  std::string line;
  std::string choices;
};

// Rows 27 and 28 as the overlay draws the lines over a blank screen, as UTF-8, trailing blanks
// dropped; and whether rows 26 and 29 stayed blank (nothing wrapped).
Row drawn(const ComputerPlay& play, const LineContent& content, bool& spilled) {
  const SideLines lines = sideLines(play, content);
  SoloOverlay overlay;
  overlay.setLines(lines.line, lines.choices);
  termconsole::ScreenModel blank;
  termconsole::ScreenModel shown;
  overlay.draw(blank, shown);
  const auto trimmed = [&](int row) {
    std::string text = termconsole::rowText(shown, row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  };
  spilled = !trimmed(26).empty() || !trimmed(29).empty();
  return {trimmed(kSideRow), trimmed(kChoicesRow)};
}

// The columns `utf8` takes in GBK, a byte each: one for ASCII, two for any other character (the
// Chinese and the stones alike).
std::size_t gbkColumns(const std::string& utf8) {
  std::size_t columns = 0;
  for (const char byte : utf8) {
    const auto value = static_cast<unsigned char>(byte);
    if (value < 0x80) {
      ++columns;
    } else if (value >= 0xC0) {
      columns += 2;  // the first byte of a character of several
    }
  }
  return columns;
}

struct Case {
  const char* name;
  const ComputerPlay& play;
  LineContent content;
  const char* line;
  const char* choices;
};

TEST(SideLines, SayWhatEachMomentOffers) {
  const SessionScore twoOneOne = {2, 1, 1};
  const Case cases[] = {
      {"at the menu", kOnTwo, during(Moment::kOutsideTurns, false, false), "你执○  normal", ""},
      {"the person's first turn", kOnTwo, during(Moment::kPersonsTurn, false, true),
       "你执○  normal   [h]提示", ""},
      {"a later turn", kOnTwo, during(Moment::kPersonsTurn, true, true),
       "你执○  normal   [u]悔棋 [h]提示", ""},
      {"the computer's turn", kOnOne, during(Moment::kComputersTurn, true, false),
       "你执×  hard   [u]悔棋", ""},
      {"the computer's first turn", kOnOne, during(Moment::kComputersTurn, false, false),
       "你执×  hard", ""},
      {"self-play", kItself, during(Moment::kComputersTurn, false, false), "电脑对弈  easy", ""},
      {"a turn with a score", kOnTwo, during(Moment::kPersonsTurn, true, true, twoOneOne),
       "你执○  normal  你2:1电脑 平1  [u]悔棋 [h]提示", ""},
      {"self-play with a score", kItself, during(Moment::kComputersTurn, false, false, {1, 0, 0}),
       "电脑对弈  easy   ○1:0× 平0", ""},
      {"a load that does not tell the last stone", kOnTwo, loaded(),
       "你执○  normal   电脑上一步不明   [h]提示", ""},
      {"the person won", kOnTwo, ended(Ending::kFirstWon, {1, 0, 0}, true, true),
       "你赢了  normal   你1:0电脑 平0", "[n]再来一局 [x]换边再来 [u]悔棋 [q]退出"},
      {"the computer won", kOnOne, ended(Ending::kSecondWon, {0, 1, 0}, true, true),
       "电脑赢了  hard   你0:1电脑 平0", "[n]再来一局 [x]换边再来 [u]悔棋 [q]退出"},
      {"the computer won a loaded game at once", kOnOne,
       ended(Ending::kSecondWon, {0, 1, 0}, false, true), "电脑赢了  hard   你0:1电脑 平0",
       "[n]再来一局 [x]换边再来 [q]退出"},
      {"a draw", kOnTwo, ended(Ending::kDrawn, twoOneOne, true, true),
       "平局  normal   你2:1电脑 平1", "[n]再来一局 [x]换边再来 [u]悔棋 [q]退出"},
      {"self-play won by ○", kItself, ended(Ending::kFirstWon, {1, 0, 0}, false, false),
       "○赢了  easy   ○1:0× 平0", "[n]再来一局 [q]退出"},
      {"self-play won by ×", kItself, ended(Ending::kSecondWon, {3, 4, 0}, false, false),
       "×赢了  easy   ○3:4× 平0", "[n]再来一局 [q]退出"},
  };
  for (const Case& c : cases) {
    bool spilled = false;
    const Row row = drawn(c.play, c.content, spilled);
    EXPECT_EQ(row.line, c.line) << c.name;
    EXPECT_EQ(row.choices, c.choices) << c.name;
    EXPECT_FALSE(spilled) << c.name;
    // Byte for byte the GBK of what is shown: its bytes are its columns.
    const SideLines lines = sideLines(c.play, c.content);
    EXPECT_EQ(lines.line.size(), gbkColumns(c.line)) << c.name;
    EXPECT_EQ(lines.choices.size(), gbkColumns(c.choices)) << c.name;
  }
}

// A long session closes the gaps, then leaves the score out of the line during play (the end of a
// game, with room to spare, still shows it), then the note on the last stone: the line always
// fits its row.
TEST(SideLines, FitTheScreensWidthWhateverTheScore) {
  const ComputerPlay expert = computer(false, true, engine::Level::kExpert);
  LineContent tens = during(Moment::kPersonsTurn, true, true, {12, 10, 10});
  bool spilled = false;
  EXPECT_EQ(drawn(expert, tens, spilled).line, "你执○  expert 你12:10电脑 平10 [u]悔棋 [h]提示");

  const SessionScore huge = {123456, 654321, 99999};
  LineContent crowded = during(Moment::kPersonsTurn, true, true, huge);
  crowded.lastStoneUnknown = true;
  EXPECT_EQ(drawn(expert, crowded, spilled).line, "你执○  expert  电脑上一步不明  [u]悔棋 [h]提示");
  EXPECT_EQ(drawn(expert, ended(Ending::kSecondWon, huge, true, true), spilled).line,
            "电脑赢了  expert   你123456:654321电脑 平99999");

  for (const Moment moment : {Moment::kPersonsTurn, Moment::kComputersTurn, Moment::kGameOver}) {
    for (const SessionScore& score : {SessionScore{}, SessionScore{9, 9, 9}, huge}) {
      LineContent content = during(moment, true, true, score);
      content.lastStoneUnknown = true;
      content.ending = Ending::kDrawn;
      content.newGame = content.swapSides = content.quit = true;
      const SideLines lines = sideLines(expert, content);
      EXPECT_LE(lines.line.size(), static_cast<std::size_t>(kSideLineColumns));
      EXPECT_LE(lines.choices.size(), static_cast<std::size_t>(kSideLineColumns));
      drawn(expert, content, spilled);
      EXPECT_FALSE(spilled);
    }
  }
}

}  // namespace
}  // namespace quelmora::solo
