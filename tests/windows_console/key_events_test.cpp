// The Windows console's key events as the codes _getch gives, the same the terminal front end
// gives for the same keys.
#include "key_events.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "key_codes.h"

namespace termconsole::windows_console {
namespace {

namespace keys = virtual_key;

// 'A' to 'Z' and '0' to '9' are their own virtual-key codes.
constexpr std::uint16_t kLetterQ = 'Q';
constexpr std::uint16_t kShift = 0x10;
constexpr std::uint16_t kNoKey = 0;  // what some consoles give a character from elsewhere

std::vector<int> codesOf(std::initializer_list<KeyEvent> events) {
  KeyEvents translator;
  std::deque<KeyCodes> keys;
  for (const KeyEvent& event : events) translator.take(event, keys);
  std::vector<int> codes;
  for (const KeyCodes& key : keys) codes.insert(codes.end(), key.codes, key.codes + key.count);
  return codes;
}

KeyEvent down(std::uint16_t virtualKey, char16_t character = 0) {
  return {true, 1, virtualKey, character};
}

TEST(KeyEvents, NamedKeysGiveTheirGetchCodes) {
  struct Case {
    std::uint16_t virtualKey;
    char16_t character;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {keys::kUp, 0, {224, keycode::kUp}},
      {keys::kDown, 0, {224, keycode::kDown}},
      {keys::kLeft, 0, {224, keycode::kLeft}},
      {keys::kRight, 0, {224, keycode::kRight}},
      {keys::kHome, 0, {224, keycode::kHome}},
      {keys::kEnd, 0, {224, keycode::kEnd}},
      {keys::kPageUp, 0, {224, keycode::kPageUp}},
      {keys::kPageDown, 0, {224, keycode::kPageDown}},
      {keys::kInsert, 0, {224, keycode::kInsert}},
      {keys::kDelete, 0, {224, keycode::kDelete}},
      {keys::kF1, 0, {0, 59}},
      {keys::kF10, 0, {0, 68}},
      // Enter as 13 whether the console gives it a carriage return or a line feed.
      {keys::kEnter, u'\r', {13}},
      {keys::kEnter, u'\n', {13}},
      {keys::kEscape, 0x1B, {27}},
      {keys::kEscape, 0, {27}},
      {keys::kBackspace, 0x08, {8}},
      {keys::kBackspace, 0x7F, {8}},
      {keys::kTab, u'\t', {9}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(codesOf({down(c.virtualKey, c.character)}), c.codes)
        << "virtual key " << c.virtualKey << ", character " << static_cast<int>(c.character);
  }
}

TEST(KeyEvents, CharactersGiveTheirCodeAndBeyondAsciiOneCodeWhole) {
  EXPECT_EQ(codesOf({down(kLetterQ, u'q')}), std::vector<int>{'q'});
  EXPECT_EQ(codesOf({down(kLetterQ, u'Q')}), std::vector<int>{'Q'});
  EXPECT_EQ(codesOf({down('L', 0x0C)}), std::vector<int>{keycode::kCtrlL});
  EXPECT_EQ(codesOf({down(kNoKey, u'\u4F60')}), std::vector<int>{keycode::kNonAsciiCharacter});
  // A character beyond the Basic Multilingual Plane comes as two units: one key.
  EXPECT_EQ(codesOf({down(kNoKey, 0xD83D), down(kNoKey, 0xDE00), down(kLetterQ, u'q')}),
            (std::vector<int>{keycode::kNonAsciiCharacter, 'q'}));
  // A lone second half is a character of its own.
  EXPECT_EQ(codesOf({down(kNoKey, 0xDE00)}), std::vector<int>{keycode::kNonAsciiCharacter});
}

TEST(KeyEvents, ReleasesAndModifiersAloneGiveNothing) {
  EXPECT_EQ(codesOf({{false, 1, kLetterQ, u'q'}, down(kShift), {false, 1, keys::kUp, 0}}),
            std::vector<int>{});
}

TEST(KeyEvents, AKeyHeldDownGivesEveryRepeat) {
  EXPECT_EQ(codesOf({{true, 3, keys::kRight, 0}}),
            (std::vector<int>{224, keycode::kRight, 224, keycode::kRight, 224, keycode::kRight}));
}

TEST(KeyEvents, ACharacterTypedWithAltOnTheKeypadComesWhenAltIsLetGo) {
  EXPECT_EQ(
      codesOf({down(keys::kAlt), down(0x61), {false, 1, 0x61, 0}, {false, 1, keys::kAlt, u's'}}),
      std::vector<int>{'s'});
}

}  // namespace
}  // namespace termconsole::windows_console
