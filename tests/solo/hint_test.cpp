// The hint in quelmora-solo, in-process on the scripted back end and its clock: the same position
// gives the same hint, asked twice in one game or in runs with other seeds; Enter while the hint
// is searched or walked to plays the hinted cell; any other key ends the hint where the cursor is.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "referee.h"
#include "referee_moves.h"
#include "screen_text.h"
#include "solo_in_process.h"
#include "solo_positions.h"

namespace quelmora::testing {
namespace {

using solo::ComputerPlay;
using solo::TurnState;
using termconsole::ScreenModel;
using termconsole::ScriptedBackend;
namespace keys = termconsole::keys;

ComputerPlay playWithSeed(std::uint64_t seed) {
  ComputerPlay play;
  play.level = engine::Level::kNormal;
  play.seed = seed;
  return play;
}

// What a run saw of the hint.
struct HintRun {
  std::vector<int> hints;  // where each hint arrived
  int steps = 0;           // the arrows of the first hint's walk
  int placed = -1;         // where the person's stone went, if it did
  SaveRecord last;         // the record at the end
  bool walking = false;    // a hint under way, not ended by another key
};

// Loads `position`; at each of the person's turns asks `person` for keys, told the state of the
// back end: each arrival of a hint (kPersonsTurn after kHintWalking) is noted.
HintRun runHints(
    const SaveRecord& position, std::uint64_t seed,
    const std::function<void(const SaveRecord&, TurnState, HintRun&, ScriptedBackend&)>& person) {
  GameHarness harness;
  harness.writeFile("gameData.txt", saveText(position));
  HintRun run;
  const solo::ComputerBackend* computer = nullptr;
  SoloGame solo(
      harness, playWithSeed(seed),
      [&](const ScreenModel&, const SaveRecord& record, bool personsTurn, ScriptedBackend& script) {
        if (!personsTurn) return;
        if (stonesOf(record) > stonesOf(position)) {
          if (run.placed < 0) {
            for (int place = 0; place < 81; ++place) {
              if ((&record.board[0][0][0][0])[place] != (&position.board[0][0][0][0])[place]) {
                run.placed = place;
              }
            }
          }
          run.last = record;
          script.then("q");
          return;
        }
        const TurnState state = computer->state();
        if (state == TurnState::kHintWalking || state == TurnState::kHintWalkingToPlay) {
          run.walking = true;
          if (run.hints.empty()) ++run.steps;
        } else if (state == TurnState::kPersonsTurn && run.walking) {
          run.walking = false;
          run.hints.push_back(cursorPlace(record));
        }
        run.last = record;
        person(record, state, run, script);
      },
      nullptr, "0");
  computer = &solo.computer();
  EXPECT_TRUE(solo.run()) << harness.screenText();
  return run;
}

// The person asks for a hint, moves the cursor off it when it arrives, and asks again, twice; then
// quits.
void askThrice(const SaveRecord&, TurnState state, HintRun& run, ScriptedBackend& script) {
  if (state != TurnState::kPersonsTurn) return;
  if (run.hints.size() == 3) {
    script.then("q");
  } else if (run.hints.empty()) {
    script.then("h");
  } else {
    script.then(keys::kLeft).then(keys::kUp).then("h");
  }
}

TEST(Hint, TheSamePositionGivesTheSameHint) {
  const HintRun first = runHints(hintAWalkAway(), 1, askThrice);
  ASSERT_EQ(first.hints.size(), 3u);
  EXPECT_EQ(first.hints[1], first.hints[0]);
  EXPECT_EQ(first.hints[2], first.hints[0]);
  EXPECT_EQ(movesByKeys(hintAWalkAway()).count(first.hints[0]), 1u) << first.hints[0];
  for (const std::uint64_t seed : {2u, 99u}) {
    const HintRun other = runHints(hintAWalkAway(), seed, askThrice);
    ASSERT_FALSE(other.hints.empty());
    EXPECT_EQ(other.hints[0], first.hints[0]) << "seed " << seed;
  }
}

class EnterDuringTheHint : public ::testing::TestWithParam<int> {};

// Enter while the hint is searched (0) or after 1 or 2 of its walk's arrows: the walk goes on to
// the hinted cell without pausing, and the person's stone goes there.
TEST_P(EnterDuringTheHint, PlaysTheHintedCell) {
  const HintRun asked = runHints(hintAWalkAway(), 1, askThrice);
  ASSERT_FALSE(asked.hints.empty());
  ASSERT_GT(asked.steps, GetParam()) << "a walk too short for the case: to " << asked.hints[0];
  const int arrows = GetParam();
  int walked = 0;
  const HintRun played =
      runHints(hintAWalkAway(), 1,
               [&](const SaveRecord&, TurnState state, HintRun&, ScriptedBackend& script) {
                 if (state == TurnState::kPersonsTurn) {
                   script.then("h");
                   if (arrows == 0) script.then(keys::kEnter);
                 } else if (state == TurnState::kHintWalking && ++walked == arrows) {
                   script.then(keys::kEnter);
                 }
               });
  EXPECT_EQ(played.placed, asked.hints[0]);
  EXPECT_TRUE(played.hints.empty()) << "the hint stopped before Enter";
}

INSTANTIATE_TEST_SUITE_P(AfterArrows, EnterDuringTheHint, ::testing::Values(0, 1, 2));

// Another key during the walk ends the hint where the cursor is, and acts there: Right moves the
// cursor on from there; no stone is placed.
TEST(Hint, AnotherKeyEndsItWhereTheCursorIs) {
  std::optional<SaveRecord> stopped;
  const HintRun run = runHints(
      hintAWalkAway(), 1,
      [&](const SaveRecord& record, TurnState state, HintRun& seen, ScriptedBackend& script) {
        if (state == TurnState::kHintWalking && !stopped) {
          stopped = record;
          seen.walking = false;
          script.then(keys::kRight);
        } else if (state == TurnState::kPersonsTurn) {
          script.then(stopped ? "q" : "h");
        }
      });
  ASSERT_TRUE(stopped);
  EXPECT_TRUE(run.hints.empty());
  EXPECT_EQ(run.placed, -1);
  Referee referee(*stopped);
  referee.press(keys::kRight.codes[0]);
  referee.press(keys::kRight.codes[1]);
  EXPECT_EQ(cursorPlace(run.last), cursorPlace(referee.record()));
}

}  // namespace
}  // namespace quelmora::testing
