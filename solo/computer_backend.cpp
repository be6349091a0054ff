// The computer's turns, key by key: think, then walk the cursor, then Enter.
#include "computer_backend.h"

#include <array>

#include "key_codes.h"
#include "turn_position.h"

namespace quelmora::solo {
namespace {

using termconsole::KeyCodes;
namespace keycode = termconsole::keycode;

// Searching this many iterations between two looks at the person's keys keeps q and s prompt (a
// few milliseconds at the slowest).
constexpr int kIterationsPerLook = 256;
// Far more keys than any way to a cell takes; past them the computer takes the nearest empty cell.
constexpr int kMostKeysPerTurn = 60;

constexpr KeyCodes kEnterKey = {{keycode::kEnter, 0}, 1};

KeyCodes arrowKey(Arrow arrow) {
  constexpr int kCodes[] = {keycode::kUp, keycode::kLeft, keycode::kRight, keycode::kDown};
  return {{keycode::kExtendedPrefix, kCodes[static_cast<int>(arrow)]}, 2};
}

bool actsAtOnce(const KeyCodes& key) {
  return key.count == 1 && (key.codes[0] == 's' || key.codes[0] == 'q');
}

}  // namespace

ComputerBackend::ComputerBackend(termconsole::TimedBackend& person, const Game& game,
                                 const ComputerPlay& play)
    : person_(person),
      game_(game),
      play_(play),
      search_(engine::settingsFor(play.level), play.seed) {}

void ComputerBackend::present(const termconsole::ScreenModel& model) {
  person_.present(model);
}

bool ComputerBackend::computersTurn() const {
  if (game_.stage() != Game::Stage::kTurn) return false;
  return game_.record().side == 1 ? play_.playsFirst : play_.playsSecond;
}

KeyCodes ComputerBackend::readKey() {
  if (!computersTurn()) {
    position_.reset();
    return person_.readKey();
  }
  return playKey(game_.record());
}

KeyCodes ComputerBackend::playKey(const saved_game::Record& turn) {
  const engine::Board board = boardOf(turn);
  const int at = cursorOf(turn);
  if (!position_ || *position_ != board) {
    // A new turn (or a save loaded into another position): think afresh.
    position_ = board;
    move_.reset();
    steering_.newTurn(board.openGrids(), turn.limit == 0);
    lastFrom_ = -1;
    keysThisTurn_ = 0;
    search_.start(board);
  }
  KeyCodes key{};
  if (!move_) {
    if (think(key)) return key;
    move_ = search_.best();
    nextStep_ = person_.now() + play_.step;
  }
  if (lastFrom_ >= 0) steering_.saw(lastFrom_, lastArrow_, at);
  lastFrom_ = -1;
  if (personActs(nextStep_, key)) return key;
  nextStep_ = person_.now() + play_.step;

  std::array<bool, 81> goal{};
  if (++keysThisTurn_ <= kMostKeysPerTurn) {
    if (at == *move_) return kEnterKey;
    goal[*move_] = true;
  }
  std::optional<Arrow> arrow = steering_.towards(at, goal);
  if (!arrow) {
    // The way is not known (it always is, by the game's rules): the nearest empty cell will do.
    if (stoneAt(turn, at) == 0) return kEnterKey;
    for (std::size_t i = 0; i < goal.size(); ++i) goal[i] = stoneAt(turn, static_cast<int>(i)) == 0;
    arrow = steering_.towards(at, goal);
    if (!arrow) return kEnterKey;
  }
  lastFrom_ = at;
  lastArrow_ = *arrow;
  return arrowKey(*arrow);
}

bool ComputerBackend::think(KeyCodes& key) {
  while (!search_.run(kIterationsPerLook)) {
    if (personActs(person_.now(), key)) return true;
  }
  return false;
}

bool ComputerBackend::personActs(Clock::time_point deadline, KeyCodes& key) {
  while (person_.readKeyBefore(deadline, key)) {
    if (actsAtOnce(key)) return true;
  }
  return false;
}

}  // namespace quelmora::solo
