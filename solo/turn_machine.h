// What quelmora-solo's back end is doing between two of the game's keys, as named states, and what
// each event does to it: the one place where those states change. The back end
// (computer_backend.h) turns what it sees into events (what the game reads its next key in, the
// person's keys, the search, the clock, the cursor) and carries out the action each transition
// names; the machine itself looks at nothing and does nothing.
#pragma once

#include <cstdint>

namespace quelmora::solo {

enum class TurnState : std::uint8_t {
  kOutsideTurns,        // the start menu and its prompts: the person's keys reach the game
  kPersonsTurn,         // the person to move: keys reach the game, u and h are answered
  kHintThinking,        // the person asked for a hint: the search runs
  kHintWalking,         // the cursor walks to the hint, a step at a time
  kHintThinkingToPlay,  // Enter came while the hint was searched: it is played once there
  kHintWalkingToPlay,   // Enter came during the hint's walk: it finishes at once, then Enter
  kComputerThinking,    // the computer's turn: its search runs
  kComputerWalking,     // the cursor walks to the computer's cell, a step at a time
  kComputerResting,     // on its cell, the rest before Enter
  kLeavingTurn,         // the game was asked to leave its turn, for a move taken back
  kGameOver,            // the game's end prompt: the person chooses what follows
  kLeavingGame,         // chosen at the end: the game returns to the program
};

enum class TurnEvent : std::uint8_t {
  // What the game reads its next key in, when that changes.
  kMenu,           // the start menu or one of its prompts
  kPersonsTurn,    // a turn of the person's begins
  kComputersTurn,  // a turn of the computer's begins
  kGameEnded,      // the end prompt of a won or drawn game
  kResumed,        // the person's earlier turn again, after a move taken back
  // The walk's own.
  kSearchDone,  // the search has chosen its move
  kPauseOver,   // the pause before the walk's next key has passed
  kOnCell,      // the cursor stands where the walk goes
  // The person's keys.
  kTakeBackKey,   // u
  kHintKey,       // h
  kSaveKey,       // s
  kQuitKey,       // q
  kEnterKey,      // Enter
  kNewGameKey,    // n
  kSwapSidesKey,  // x
  kOtherKey,      // any other
};

enum class TurnAction : std::uint8_t {
  kNothing,           // nothing for the game: the next event is awaited
  kPassKey,           // the person's key goes to the game
  kNoteTurn,          // the person's turn is noted, for taking moves back to it
  kNoteLoadedTurn,    // the same for the first turn after the menu, whose last stone is guessed
  kStartSearch,       // the computer's search starts on the position
  kStartHint,         // the hint's search starts on the position
  kAim,               // the walk goes to the move the search chose
  kPressArrow,        // the next arrow of the walk
  kPressEnter,        // Enter on the computer's cell, which is then marked
  kPlayHint,          // Enter on the hint's cell, the person's move
  kTakeBackExchange,  // back to the person's turn before this one
  kTakeBackStone,     // back to the person's last turn, before their last stone
  kTakeBackEnding,    // the same from the end of a game, whose result is then not counted
  kCountEnding,       // the game's result counted in the session's score
  kNewGame,           // a new game, the sides as they were
  kNewGameSwapped,    // a new game, the sides swapped
  kEndProgram,        // no more games
};

// What the machine needs to know besides its state: whether u has a turn to go back to, and
// whether the person plays at all.
struct TurnFacts {
  bool earlierTurn = false;  // a turn of the person's before the one under way
  bool lastTurn = false;     // any turn of the person's in this game
  bool personPlays = true;   // false when the computer plays both sides
};

struct Transition {
  TurnState to;
  TurnAction action;
};

Transition next(TurnState state, TurnEvent event, const TurnFacts& facts);

// Whether the key event does something of the solo program's own in `state` (not passed to the
// game, not dropped): what the line below the board offers.
bool keyActs(TurnState state, TurnEvent key, const TurnFacts& facts);

// Whose turn the state belongs to, for the line below the board.
bool inPersonsTurn(TurnState state);
bool inComputersTurn(TurnState state);

const char* nameOf(TurnState state);
const char* nameOf(TurnEvent event);
const char* nameOf(TurnAction action);

}  // namespace quelmora::solo
