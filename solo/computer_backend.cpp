// The computer's turns and the person's u and h, key by key.
#include "computer_backend.h"

#include <array>

#include "game_look.h"
#include "turn_position.h"

namespace quelmora::solo {
namespace {

using termconsole::KeyCodes;
namespace game_key = game_look::key;

// Searching this many iterations between two looks at the person's keys keeps q and s prompt (a
// few milliseconds at the slowest).
constexpr int kIterationsPerLook = 256;
// Far more keys than any way to a cell takes; past them the computer takes the nearest empty cell.
constexpr int kMostKeysPerWalk = 60;
// The hint is the strongest level's move, found in well under half a second.
constexpr engine::Level kHintLevel = engine::Level::kExpert;

constexpr KeyCodes kEnterKey = {{game_key::kEnter, 0}, 1};
// What asks the game to leave its turn, for a move taken back.
constexpr KeyCodes kLeaveKey = {{game_key::kQuit, 0}, 1};

KeyCodes arrowKey(Arrow arrow) {
  constexpr int kCodes[] = {game_key::kUp, game_key::kLeft, game_key::kRight, game_key::kDown};
  return {{game_key::kExtended, kCodes[static_cast<int>(arrow)]}, 2};
}

bool isKey(const KeyCodes& key, int code) {
  return key.count == 1 && key.codes[0] == code;
}

int stonesOf(const saved_game::Record& record) {
  int stones = 0;
  for (const auto& row : record.stateNum) {
    for (int count : row) stones += count;
  }
  return stones;
}

// "你执○", "你执×" (you hold ○, ×) or "电脑对弈" (the computer plays itself), the level, and the
// solo program's own keys "[u]悔棋 [h]提示" (take back, hint) where the person plays.
std::string sideLine(const ComputerPlay& play) {
  std::string line;
  if (play.playsFirst && play.playsSecond) {
    line = "\xB5\xE7\xC4\xD4\xB6\xD4\xDE\xC4";
  } else {
    line = "\xC4\xE3\xD6\xB4";  // "你执"
    line += game_look::stoneGlyph(play.playsSecond ? 1 : 2);
  }
  line += "  ";
  line += engine::nameOf(play.level);
  if (!(play.playsFirst && play.playsSecond)) {
    line += "   [u]\xBB\xDA\xC6\xE5 [h]\xCC\xE1\xCA\xBE";
  }
  return line;
}

}  // namespace

ComputerBackend::ComputerBackend(termconsole::TimedBackend& person, const Game& game,
                                 const ComputerPlay& play)
    : person_(person),
      game_(game),
      play_(play),
      search_(engine::settingsFor(play.level), play.seed),
      hintSearch_(engine::settingsFor(kHintLevel), play.seed ^ 0x68696e74) {
  overlay_.setSideLine(sideLine(play));
}

bool ComputerBackend::computerPlays(int player) const {
  return player == 1 ? play_.playsFirst : play_.playsSecond;
}

void ComputerBackend::present(const termconsole::ScreenModel& model) {
  if (keepNextMessage_) {
    overlay_.keepMessage(model);
    keepNextMessage_ = false;
  }
  if (markedStone_ >= 0 && stonesOf(game_.record()) != stonesWhenMarked_) markedStone_ = -1;
  overlay_.markStone(markedStone_);
  overlay_.draw(model, shown_);
  person_.present(shown_);
}

KeyCodes ComputerBackend::fromPerson(const KeyCodes& key) {
  overlay_.forgetMessage();
  // Only during play does s save; elsewhere the game takes it as any other key.
  if (isKey(key, game_key::kSave) && game_.stage() == Game::Stage::kTurn) keepNextMessage_ = true;
  return key;
}

KeyCodes ComputerBackend::readKey() {
  while (true) {
    if (game_.stage() != Game::Stage::kTurn) {
      walk_ = Walk::kNone;
      return fromPerson(person_.readKey());
    }
    const saved_game::Record turn = game_.record();
    if (computerPlays(turn.side)) {
      if (walk_ != Walk::kMove || walkBoard_ != boardOf(turn)) beginWalk(Walk::kMove, turn);
      if (const std::optional<KeyCodes> key = walkKey(turn)) return *key;
      continue;
    }
    const engine::Board board = boardOf(turn);
    if (!personsBoard_ || *personsBoard_ != board) {
      history_.note({turn, markedStone_});
      personsBoard_ = board;
      walk_ = Walk::kNone;
    }
    if (walk_ == Walk::kHint) {
      if (const std::optional<KeyCodes> key = walkKey(turn)) return *key;
      walk_ = Walk::kNone;  // the hint has arrived
      continue;
    }
    const KeyCodes key = fromPerson(person_.readKey());
    if (const std::optional<KeyCodes> forGame = onPersonsTurn(turn, key)) return *forGame;
  }
}

std::optional<KeyCodes> ComputerBackend::onPersonsTurn(const saved_game::Record& turn,
                                                       const KeyCodes& key) {
  if (isKey(key, 'u')) {
    if (const std::optional<PersonsTurn> earlier = history_.back()) return takeBackTo(*earlier);
    return std::nullopt;  // nothing to take back
  }
  if (isKey(key, 'h')) {
    beginWalk(Walk::kHint, turn);
    return std::nullopt;
  }
  return key;
}

std::optional<KeyCodes> ComputerBackend::duringWalk(const saved_game::Record& turn,
                                                    const KeyCodes& key) {
  if (isKey(key, game_key::kSave) || isKey(key, game_key::kQuit)) return key;
  if (walk_ == Walk::kHint) {
    // The person goes on by themselves: the hint gives way to their key.
    if (isKey(key, 'h')) return std::nullopt;
    walk_ = Walk::kNone;
    return onPersonsTurn(turn, key);
  }
  if (isKey(key, 'u')) {
    // The computer's own turn: back to the person's last one, before their stone.
    if (const std::optional<PersonsTurn> last = history_.last()) return takeBackTo(*last);
  }
  return std::nullopt;
}

KeyCodes ComputerBackend::takeBackTo(const PersonsTurn& turn) {
  resumeFrom_ = turn;
  walk_ = Walk::kNone;
  return kLeaveKey;
}

std::optional<saved_game::Record> ComputerBackend::takeBack() {
  if (!resumeFrom_) return std::nullopt;
  const PersonsTurn turn = *resumeFrom_;
  resumeFrom_.reset();
  personsBoard_ = boardOf(turn.record);
  markedStone_ = turn.markedStone;
  stonesWhenMarked_ = stonesOf(turn.record);
  return turn.record;
}

void ComputerBackend::beginWalk(Walk walk, const saved_game::Record& turn) {
  walk_ = walk;
  walkBoard_ = boardOf(turn);
  target_.reset();
  steering_.newTurn(walkBoard_.openGrids(), turn.limit == 0);
  lastFrom_ = -1;
  keysThisWalk_ = 0;
  if (walk == Walk::kMove) {
    markedStone_ = -1;  // the person has placed their stone
    search_.start(walkBoard_);
  } else {
    hintSearch_.start(walkBoard_);
  }
}

std::optional<KeyCodes> ComputerBackend::walkKey(const saved_game::Record& turn) {
  KeyCodes key{};
  if (!target_) {
    engine::Search& search = walk_ == Walk::kMove ? search_ : hintSearch_;
    if (think(search, turn, key)) return key;
    if (walk_ == Walk::kNone) return std::nullopt;  // a key of the person's ended the hint
    target_ = search.best();
    lastKeyAt_ = person_.now();
  }
  const int at = cursorOf(turn);
  if (lastFrom_ >= 0) steering_.saw(lastFrom_, lastArrow_, at);
  lastFrom_ = -1;

  std::array<bool, 81> goal{};
  std::optional<Arrow> arrow;
  if (++keysThisWalk_ <= kMostKeysPerWalk) {
    if (at != *target_) {
      goal[*target_] = true;
      arrow = steering_.towards(at, goal);
    }
  }
  if (!arrow && at != *target_ && walk_ == Walk::kMove) {
    // The way is not known (it always is, by the game's rules): the nearest empty cell will do.
    if (stoneAt(turn, at) != 0) {
      for (std::size_t i = 0; i < goal.size(); ++i)
        goal[i] = stoneAt(turn, static_cast<int>(i)) == 0;
      arrow = steering_.towards(at, goal);
    }
  }
  if (!arrow && walk_ == Walk::kHint) return std::nullopt;  // the cursor shows the hint

  const auto pause = arrow ? play_.step : kRestSteps * play_.step;
  if (personActs(lastKeyAt_ + pause, turn, key)) return key;
  if (walk_ == Walk::kNone) return std::nullopt;
  lastKeyAt_ = person_.now();
  if (!arrow) {
    markedStone_ = at;
    stonesWhenMarked_ = stonesOf(turn) + 1;
    walk_ = Walk::kNone;
    return kEnterKey;
  }
  lastFrom_ = at;
  lastArrow_ = *arrow;
  return arrowKey(*arrow);
}

bool ComputerBackend::think(engine::Search& search, const saved_game::Record& turn, KeyCodes& key) {
  while (!search.run(kIterationsPerLook)) {
    if (personActs(person_.now(), turn, key)) return true;
    if (walk_ == Walk::kNone) return false;
  }
  return false;
}

bool ComputerBackend::personActs(Clock::time_point deadline, const saved_game::Record& turn,
                                 KeyCodes& key) {
  KeyCodes typed{};
  while (walk_ != Walk::kNone && person_.readKeyBefore(deadline, typed)) {
    if (const std::optional<KeyCodes> forGame = duringWalk(turn, fromPerson(typed))) {
      key = *forGame;
      return true;
    }
  }
  return false;
}

}  // namespace quelmora::solo
