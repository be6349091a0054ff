// Whose keys reach the game, by where it is: a table of the cases that decide it.
#include "key_routing.h"

#include <gtest/gtest.h>

#include "key_codes.h"

namespace quelmora::duel {
namespace {

namespace keycode = termconsole::keycode;
using termconsole::KeyCodes;

// Runs a table of key presses through reachesGame, one test for each row. At the menu and at the
// end of a game the host's key passes and the friend's does not. During a turn, arrows and Enter
// pass only from the side to move and only when pressed on the current screen, while save and quit
// pass from the waiting side too. Home and a non-ASCII character stop even for the player to move.
constexpr KeyCodes kUpKey = {{keycode::kExtendedPrefix, keycode::kUp}, 2};
constexpr KeyCodes kHomeKey = {{keycode::kExtendedPrefix, keycode::kHome}, 2};
// With a count of 1 only the first code belongs to the key; the 0 just fills the second place.
constexpr KeyCodes kEnterKey = {{keycode::kEnter, 0}, 1};
constexpr KeyCodes kSaveKey = {{'s', 0}, 1};
constexpr KeyCodes kQuitKey = {{'q', 0}, 1};
constexpr KeyCodes kOneKey = {{'1', 0}, 1};
constexpr KeyCodes kChineseKey = {{keycode::kNonAsciiCharacter, 0}, 1};

struct RoutingCase {
  const char* name;
  Game::Stage stage;
  KeyFrom from;  // the host plays 1 in every case; player 1 is to move
  KeyCodes key;
  bool reaches;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside RoutingCase;
// without it a failing row would print as raw bytes.
void PrintTo(const RoutingCase& routing, std::ostream* out) {
  *out << routing.name;
}

class KeyRouting : public ::testing::TestWithParam<RoutingCase> {};

TEST_P(KeyRouting, DecidesByStageSideAndKey) {
  const RoutingCase routing = GetParam();
  EXPECT_EQ(reachesGame(routing.stage, 1, routing.from, routing.key), routing.reaches);
}

constexpr KeyFrom kHostMoving = {true, 1};
constexpr KeyFrom kFriendWaiting = {false, 2};
constexpr KeyFrom kFriendMoving = {false, 1};  // the friend plays 1 (the host chose --side 2)
// Differs from kFriendMoving only in the last value, so the paired Enter rows, one true and one
// false, pin down that value alone.
constexpr KeyFrom kFriendMovingBlind = {false, 1, false};  // pressed on the turn before's screen

// The lambda makes each row's name part of the test's name, so names must be unique and hold only
// letters and digits, with no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyRouting,
    ::testing::Values(
        RoutingCase{"MenuKeyOfTheHost", Game::Stage::kMenu, kHostMoving, kOneKey, true},
        RoutingCase{"MenuKeyOfTheFriend", Game::Stage::kMenu, kFriendMoving, kOneKey, false},
        RoutingCase{"PromptKeyOfTheHostAtTheEnd", Game::Stage::kOver, kHostMoving, kEnterKey, true},
        RoutingCase{"PromptKeyOfTheFriendAtTheEnd", Game::Stage::kOver, kFriendMoving, kEnterKey,
                    false},
        RoutingCase{"ArrowOfThePlayerToMove", Game::Stage::kTurn, kHostMoving, kUpKey, true},
        RoutingCase{"ArrowOfTheOther", Game::Stage::kTurn, kFriendWaiting, kUpKey, false},
        RoutingCase{"EnterOfTheFriendToMove", Game::Stage::kTurn, kFriendMoving, kEnterKey, true},
        RoutingCase{"EnterOfTheOther", Game::Stage::kTurn, kFriendWaiting, kEnterKey, false},
        RoutingCase{"EnterOfTheFriendToMoveOnAnEarlierTurnsScreen", Game::Stage::kTurn,
                    kFriendMovingBlind, kEnterKey, false},
        RoutingCase{"ArrowOfTheFriendToMoveOnAnEarlierTurnsScreen", Game::Stage::kTurn,
                    kFriendMovingBlind, kUpKey, false},
        RoutingCase{"SaveOfTheFriendOnAnEarlierTurnsScreen", Game::Stage::kTurn, kFriendMovingBlind,
                    kSaveKey, true},
        RoutingCase{"SaveOfTheOther", Game::Stage::kTurn, kFriendWaiting, kSaveKey, true},
        RoutingCase{"QuitOfTheOther", Game::Stage::kTurn, kFriendWaiting, kQuitKey, true},
        RoutingCase{"OtherKeyOfThePlayerToMove", Game::Stage::kTurn, kHostMoving, kHomeKey, false},
        RoutingCase{"ChineseCharacter", Game::Stage::kTurn, kHostMoving, kChineseKey, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelmora::duel
