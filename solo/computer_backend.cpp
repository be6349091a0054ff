// The computer's turns, the person's u and h, and the end of a game, key by key: events for the
// turn machine, and its actions carried out.
#include "computer_backend.h"

#include <utility>

#include "game_look.h"
#include "last_stone.h"
#include "level.h"
#include "turn_position.h"

namespace quelmora::solo {
namespace {

namespace game_key = game_look::key;

// Searching this many iterations between two looks at the person's keys keeps q and s prompt (a
// few milliseconds at the slowest).
constexpr int kIterationsPerLook = 256;
// The hint is the strongest level's move, found in well under half a second.
constexpr engine::Level kHintLevel = engine::Level::kExpert;

constexpr KeyCodes kEnterKey = {{game_key::kEnter, 0}, 1};
// What asks the game to leave its turn, or ends its end prompt, for what follows.
constexpr KeyCodes kLeaveKey = {{game_key::kQuit, 0}, 1};

KeyCodes arrowKey(Arrow arrow) {
  for (const game_key::ArrowKey& key : game_key::kArrowKeys) {
    if (key.arrow == arrow) return {{game_key::kExtended, key.code}, 2};
  }
  return {{0, 0}, 0};  // every arrow has its key
}

bool isKey(const KeyCodes& key, int code) {
  return key.count == 1 && key.codes[0] == code;
}

TurnEvent eventOf(const KeyCodes& key) {
  constexpr std::pair<int, TurnEvent> kKeys[] = {
      {'u', TurnEvent::kTakeBackKey},           {'h', TurnEvent::kHintKey},
      {game_key::kSave, TurnEvent::kSaveKey},   {game_key::kQuit, TurnEvent::kQuitKey},
      {game_key::kEnter, TurnEvent::kEnterKey}, {'n', TurnEvent::kNewGameKey},
      {'x', TurnEvent::kSwapSidesKey},
  };
  for (const auto& [code, event] : kKeys) {
    if (isKey(key, code)) return event;
  }
  return TurnEvent::kOtherKey;
}

int stonesOf(const saved_game::Record& record) {
  int stones = 0;
  for (const auto& row : record.stateNum) {
    for (int count : row) stones += count;
  }
  return stones;
}

// The record of a new game, as the start menu's 1 sets it up.
saved_game::Record newGameRecord() {
  saved_game::Record record;
  record.lPos = {1, 1};
  record.state = {1, 1};
  record.limit = 0;
  record.side = 1;
  return record;
}

}  // namespace

ComputerBackend::ComputerBackend(termconsole::TimedBackend& person, const Game& game,
                                 const ComputerPlay& play)
    : person_(person),
      game_(game),
      play_(play),
      search_(engine::settingsFor(play.level), play.seed) {}

ComputerBackend::Sight ComputerBackend::sightOf() const {
  switch (game_.stage()) {
    case Game::Stage::kMenu:
      return {Sight::Kind::kMenu, {}};
    case Game::Stage::kTurn: {
      const saved_game::Record turn = game_.record();
      return {play_.plays(turn.side) ? Sight::Kind::kComputersTurn : Sight::Kind::kPersonsTurn,
              boardOf(turn)};
    }
    case Game::Stage::kOver:
      break;
  }
  const engine::Board board = boardOf(game_.record());
  return {board.over() ? Sight::Kind::kEnded : Sight::Kind::kLeft, board};
}

void ComputerBackend::look() {
  const Sight sight = sightOf();
  if (sight == sight_) return;
  sight_ = sight;
  switch (sight.kind) {
    case Sight::Kind::kMenu:
      apply({TurnEvent::kMenu});
      break;
    case Sight::Kind::kPersonsTurn:
      apply({TurnEvent::kPersonsTurn});
      break;
    case Sight::Kind::kComputersTurn:
      apply({TurnEvent::kComputersTurn});
      break;
    case Sight::Kind::kEnded:
      apply({TurnEvent::kGameEnded});
      break;
    case Sight::Kind::kNone:
    case Sight::Kind::kLeft:  // q: the game returns without a key
      break;
  }
}

void ComputerBackend::present(const termconsole::ScreenModel& model) {
  model_ = &model;
  look();
  if (keepNextMessage_) {
    overlay_.keepMessage(model);
    keepNextMessage_ = false;
  }
  if ((mark_.place >= 0 || mark_.unknown) && stonesOf(game_.record()) != mark_.stones) mark_ = {};
  overlay_.markStone(mark_.place);
  lines_ = sideLines(play_, lineContent());
  overlay_.setLines(lines_.line, lines_.choices);
  overlay_.draw(model, shown_);
  person_.present(shown_);
}

KeyCodes ComputerBackend::readKey() {
  while (true) {
    if (const std::optional<KeyCodes> key = apply(await())) return *key;
    // Between the game's keys the keys that act may change (a hint under way, or arrived): the
    // line says so at once. Not while the game is leaving, which draws anew.
    if (model_ != nullptr && state_ != TurnState::kLeavingTurn &&
        state_ != TurnState::kLeavingGame && sideLines(play_, lineContent()) != lines_) {
      present(*model_);
    }
  }
}

ComputerBackend::Step ComputerBackend::await() {
  KeyCodes key{};
  switch (state_) {
    case TurnState::kHintThinking:
    case TurnState::kHintThinkingToPlay:
    case TurnState::kComputerThinking:
      if (searching().run(kIterationsPerLook)) return {TurnEvent::kSearchDone};
      if (person_.readKeyBefore(person_.now(), key)) return personsKey(key);
      return {};
    case TurnState::kHintWalking:
    case TurnState::kHintWalkingToPlay:
    case TurnState::kComputerWalking: {
      const bool computers = state_ == TurnState::kComputerWalking;
      const std::optional<Arrow> arrow = walk_.next(game_.record(), computers);
      if (!arrow) return {TurnEvent::kOnCell};
      // A hint the person has chosen to play walks on without pausing.
      const Clock::time_point deadline =
          state_ == TurnState::kHintWalkingToPlay ? person_.now() : lastKeyAt_ + play_.step;
      if (person_.readKeyBefore(deadline, key)) return personsKey(key);
      return {TurnEvent::kPauseOver, {}, arrow};
    }
    case TurnState::kComputerResting:
      if (person_.readKeyBefore(lastKeyAt_ + kRestSteps * play_.step, key)) return personsKey(key);
      return {TurnEvent::kPauseOver};
    case TurnState::kOutsideTurns:
    case TurnState::kPersonsTurn:
    case TurnState::kLeavingTurn:
    case TurnState::kGameOver:
    case TurnState::kLeavingGame:
      break;
  }
  return personsKey(person_.readKey());
}

ComputerBackend::Step ComputerBackend::personsKey(const KeyCodes& key) {
  overlay_.forgetMessage();
  // Only during play does s save; elsewhere the game takes it as any other key.
  if (isKey(key, game_key::kSave) && game_.stage() == Game::Stage::kTurn) keepNextMessage_ = true;
  return {eventOf(key), key, std::nullopt};
}

std::optional<KeyCodes> ComputerBackend::apply(const Step& step) {
  if (!step.event) return std::nullopt;
  const Transition transition = next(state_, *step.event, facts());
  state_ = transition.to;
  return carryOut(transition.action, step);
}

std::optional<KeyCodes> ComputerBackend::carryOut(TurnAction action, const Step& step) {
  switch (action) {
    case TurnAction::kNothing:
      return std::nullopt;
    case TurnAction::kPassKey:
      return step.key;
    case TurnAction::kNoteTurn:
      history_.note({game_.record(), mark_});
      return std::nullopt;
    case TurnAction::kNoteLoadedTurn: {
      const saved_game::Record turn = game_.record();
      if (play_.plays(3 - turn.side)) {
        const LastStone last = lastStoneOf(turn);
        if (last.known != LastStone::Known::kNoStone) {
          mark_ = {last.place, last.known == LastStone::Known::kUnknown, stonesOf(turn)};
        }
      }
      history_.note({turn, mark_});
      return std::nullopt;
    }
    case TurnAction::kStartSearch: {
      mark_ = {};  // the person has placed their stone
      const engine::Board board = boardOf(game_.record());
      walk_.begin(board);
      search_.start(board);
      return std::nullopt;
    }
    case TurnAction::kStartHint: {
      const engine::Board board = boardOf(game_.record());
      walk_.begin(board);
      hintSearch_.emplace(engine::settingsFor(kHintLevel), positionSeed(board));
      hintSearch_->start(board);
      return std::nullopt;
    }
    case TurnAction::kAim:
      walk_.aim(searching().best());
      lastKeyAt_ = person_.now();
      return std::nullopt;
    case TurnAction::kPressArrow:
      walk_.pressed(cursorOf(game_.record()), *step.arrow);
      lastKeyAt_ = person_.now();
      return arrowKey(*step.arrow);
    case TurnAction::kPressEnter: {
      const saved_game::Record turn = game_.record();
      mark_ = {cursorOf(turn), false, stonesOf(turn) + 1};
      lastKeyAt_ = person_.now();
      return kEnterKey;
    }
    case TurnAction::kPlayHint:
      // A walk that gave up leaves the cursor short of the hint: Enter there would play a cell
      // the person was never shown.
      if (cursorOf(game_.record()) != walk_.target()) return std::nullopt;
      return kEnterKey;
    case TurnAction::kTakeBackExchange:
      return leaveFor(history_.back(), false);
    case TurnAction::kTakeBackStone:
      return leaveFor(history_.last(), false);
    case TurnAction::kTakeBackEnding:
      if (ending_) score_.withdraw(*ending_);
      ending_.reset();
      return leaveFor(history_.last(), true);
    case TurnAction::kCountEnding:
      ending_ = endingOf(sight_.board.outcome());
      score_.count(*ending_);
      return std::nullopt;
    case TurnAction::kNewGame:
      return startNewGame(false);
    case TurnAction::kNewGameSwapped:
      return startNewGame(true);
    case TurnAction::kEndProgram:
      return kLeaveKey;
  }
  return std::nullopt;
}

Ending ComputerBackend::endingOf(engine::Outcome outcome) const {
  if (outcome != engine::Outcome::kPlayer1Won && outcome != engine::Outcome::kPlayer2Won) {
    return Ending::kDrawn;
  }
  const int winner = outcome == engine::Outcome::kPlayer1Won ? 1 : 2;
  // The score's first side is the person's, or ○'s when the computer plays both.
  const bool first = play_.playsItself() ? winner == 1 : !play_.plays(winner);
  return first ? Ending::kFirstWon : Ending::kSecondWon;
}

KeyCodes ComputerBackend::leaveFor(const std::optional<PersonsTurn>& turn, bool clearScreen) {
  if (turn) plan_ = Plan{Plan::Kind::kResume, *turn, clearScreen};
  return kLeaveKey;
}

KeyCodes ComputerBackend::startNewGame(bool swapSides) {
  if (swapSides) std::swap(play_.playsFirst, play_.playsSecond);
  history_.clear();
  mark_ = {};
  ending_.reset();
  plan_ = Plan{Plan::Kind::kNewGame, {newGameRecord(), {}}, true};
  return kLeaveKey;
}

std::optional<ComputerBackend::NextGame> ComputerBackend::nextGame() {
  if (!plan_) return std::nullopt;
  const Plan plan = *plan_;
  plan_.reset();
  if (plan.kind == Plan::Kind::kResume) {
    // The turn is the person's again, already noted: no new turn begins.
    mark_ = plan.turn.mark;
    sight_ = {Sight::Kind::kPersonsTurn, boardOf(plan.turn.record)};
    apply({TurnEvent::kResumed});
  }
  return NextGame{plan.turn.record, plan.clearScreen};
}

TurnFacts ComputerBackend::facts() const {
  return {history_.canGoBack(), !history_.empty(), !play_.playsItself()};
}

LineContent ComputerBackend::lineContent() const {
  LineContent content;
  if (inPersonsTurn(state_)) {
    content.moment = LineContent::Moment::kPersonsTurn;
  } else if (inComputersTurn(state_)) {
    content.moment = LineContent::Moment::kComputersTurn;
  } else if (state_ == TurnState::kGameOver || state_ == TurnState::kLeavingGame) {
    content.moment = LineContent::Moment::kGameOver;
  }
  content.ending = ending_;
  content.score = score_;
  content.lastStoneUnknown = mark_.unknown;
  const TurnFacts now = facts();
  content.takeBack = keyActs(state_, TurnEvent::kTakeBackKey, now);
  content.hint = keyActs(state_, TurnEvent::kHintKey, now);
  content.newGame = keyActs(state_, TurnEvent::kNewGameKey, now);
  content.swapSides = keyActs(state_, TurnEvent::kSwapSidesKey, now);
  content.quit = keyActs(state_, TurnEvent::kQuitKey, now);
  return content;
}

engine::Search& ComputerBackend::searching() {
  const bool hint = state_ == TurnState::kHintThinking ||
                    state_ == TurnState::kHintThinkingToPlay || state_ == TurnState::kHintWalking ||
                    state_ == TurnState::kHintWalkingToPlay;
  return hint ? *hintSearch_ : search_;
}

}  // namespace quelmora::solo
